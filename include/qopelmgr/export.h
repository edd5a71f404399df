#pragma once

/// Marks a function that the library exports under its undecorated name.
#if !defined(_WIN32)
#define QOPELMGR_API extern "C" __attribute__((visibility("default")))
#elif defined(QOPELMGR_BUILDING)
#define QOPELMGR_API extern "C" __declspec(dllexport)
#else
#define QOPELMGR_API extern "C" __declspec(dllimport)
#endif
