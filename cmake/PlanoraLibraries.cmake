# The shared libraries carry the project version; their SONAME names the
# major version only, so that releases within it replace each other. Their
# file names carry the project's name: libplanora-toolkit.so.2, not a bare
# libtoolkit among the system's libraries.
foreach(lib toolkit toolkit_core toolkit_platform toolkit_controls planora planora_board)
  if(TARGET ${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      string(REPLACE "_" "-" name "planora-${lib}")
      if(lib STREQUAL "planora")
        set(name planora)
      elseif(lib STREQUAL "planora_board")
        set(name planora-board)
      endif()
      set_target_properties(${lib} PROPERTIES OUTPUT_NAME ${name}
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()
  endif()
endforeach()
