# The toolkit's static libsodium as sodium::sodium. A static libsodium needs
# SODIUM_STATIC on Windows, or its headers declare every function dllimport.
get_filename_component(_sodium_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET sodium::sodium)
  add_library(sodium::sodium STATIC IMPORTED)
  set_target_properties(sodium::sodium PROPERTIES
    IMPORTED_LOCATION "${_sodium_prefix}/lib/libsodium.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sodium_prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS "SODIUM_STATIC=1"
    INTERFACE_LINK_LIBRARIES "advapi32")
endif()
set(sodium_FOUND TRUE)
set(sodium_VERSION 1.0.18)
