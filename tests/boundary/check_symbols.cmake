# Checks that MODULE exports the thirteen names and no other, and what it must not import.
cmake_minimum_required(VERSION 3.25)

set(expected
  DestroyTBBThreadPool
  EnsureTBBInitialized
  LockNumCoresForDuration
  LockNumCoresForWrite
  QoPelmorCreateThreadController
  QoPelmorCreateThreadController_C
  QoPelmorCreateWindowThreadController
  iQoPelmorThreadController_AddRef
  iQoPelmorThreadController_GetThreadData
  iQoPelmorThreadController_HasThreadExited
  iQoPelmorThreadController_HasThreadStarted
  iQoPelmorThreadController_Join
  iQoPelmorThreadController_Release)

function(output_of variable)
  execute_process(COMMAND ${ARGN} "${MODULE}" OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

if(MODULE MATCHES "\\.dll$")
  output_of(imports "${OBJDUMP}" --private-headers)
  string(REGEX MATCH "Name Pointer\\] Table\n(\t[^\n]*\n)*" exports "${imports}")
  string(REGEX REPLACE "Name Pointer\\] Table|\\[[ 0-9]*\\]" "" exports "${exports}")
  # An export without a name shows only in the address table.
  string(REGEX MATCHALL "Export RVA|Forwarder RVA" addresses "${imports}")
  list(LENGTH addresses count)
  if(NOT count EQUAL 13)
    message(FATAL_ERROR "the export table has ${count} entries")
  endif()
else()
  output_of(exports "${NM}" --dynamic --just-symbols --defined-only)
  output_of(imports "${NM}" --dynamic --just-symbols --undefined-only)
endif()

string(REGEX MATCHALL "[^ \t\n]+" exports "${exports}")
list(SORT exports)
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "the module exports ${exports}")
endif()

if(imports MATCHES "_Z(nw|na|dl|da)[A-Za-z0-9_]*")
  message(FATAL_ERROR "the module allocates through another module's ${CMAKE_MATCH_0}")
endif()
if(imports MATCHES "__cxa_atexit")
  message(FATAL_ERROR "the module has a static object with a destructor; see platform/at_unload.h")
endif()
