# Boost and oneTBB are the library's own business: a client needs the headers of neither.
include("${CMAKE_CURRENT_LIST_DIR}/qopelmgr-targets.cmake")
