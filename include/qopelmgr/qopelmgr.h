// Everything that a client of the library needs.
#pragma once

#include <qo/tal/osdep/win_error.h>
#include <qopelmgr/error_codes.h>
#include <qopelmgr/flat_controller.h>
#include <qopelmgr/num_cores_lock.h>
#include <qopelmgr/tbb_thread_pool.h>
#include <qopelmgr/thread_controller.h>
#include <qopelmgr/window_thread_controller.h>
