# Settings for a target that is built from our sources. None of them reaches its clients.
function(qopelmgr_own_target target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  set_target_properties(${target} PROPERTIES
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
  if(WIN32)
    target_compile_definitions(${target} PRIVATE NOMINMAX)
  endif()
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion)
  endif()
endfunction()

# Offers the headers under `folder` to the target's clients, in the build tree and once installed.
function(qopelmgr_public_headers target scope folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${folder}/*.h")
  target_sources(${target} ${scope} FILE_SET HEADERS BASE_DIRS "${folder}" FILES ${headers})
  target_compile_features(${target} ${scope} cxx_std_20)
endfunction()

# Makes a shared library export what the version script names and nothing else. A DLL needs none:
# it exports only what is marked.
function(qopelmgr_limit_exports target script)
  if(NOT WIN32)
    set(script "${CMAKE_CURRENT_SOURCE_DIR}/${script}")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()
