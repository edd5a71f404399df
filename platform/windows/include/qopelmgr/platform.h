// The one door to the operating system. On Windows it leads to the system itself.
#pragma once

#include <windows.h>

#include <objbase.h>
#include <process.h>
