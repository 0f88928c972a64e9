# cmake --install: the shared libraries, the public headers under
# include/planora, a CMake package (find_package(Planora)), panelpad and
# planora-convert.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PLANORA_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/planora)
set(PLANORA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Planora)

set(PLANORA_LIBRARIES)
foreach(lib toolkit_core toolkit_platform toolkit_controls toolkit planora planora_board)
  if(TARGET ${lib})
    list(APPEND PLANORA_LIBRARIES ${lib})
    # The source tree's include folder holds for the build tree only; the
    # installed package has its own (install(TARGETS ... INCLUDES) below).
    get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
      set(build_dirs)
      foreach(dir ${dirs})
        list(APPEND build_dirs "$<BUILD_INTERFACE:${dir}>")
      endforeach()
      set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${build_dirs}")
    endif()
  endif()
endforeach()

install(TARGETS ${PLANORA_LIBRARIES} EXPORT PlanoraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries NAMELINK_COMPONENT development
  INCLUDES DESTINATION ${PLANORA_INCLUDE_DIR})
install(EXPORT PlanoraTargets NAMESPACE Planora:: DESTINATION ${PLANORA_CMAKE_DIR} COMPONENT development)

if(PLANORA_QT EQUAL 5)
  set(PLANORA_QT_MIN 5.15)
else()
  set(PLANORA_QT_MIN 6.4)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PlanoraConfig.cmake.in
  ${CMAKE_BINARY_DIR}/PlanoraConfig.cmake INSTALL_DESTINATION ${PLANORA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/PlanoraConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/PlanoraConfig.cmake ${CMAKE_BINARY_DIR}/PlanoraConfigVersion.cmake
  DESTINATION ${PLANORA_CMAKE_DIR} COMPONENT development)

# Public headers keep their folders, so hosts include them as the sources do
# ("designer/Planora.h", "toolkit/controls/StdCtrls.h") with include/planora
# on their include path. The toolkit's internal headers, which say so in
# their opening comment, stay behind, as do the designer's (it publishes
# only the ones named here).
set(PLANORA_DESIGNER_HEADERS designer/Planora.h designer/PlanoraReg.h designer/Planoracnsts.h designer/PlanoraInspector.h
  designer/PlanoraTree.h board/PlanoraBoard.h)
file(GLOB_RECURSE toolkit_headers RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/toolkit/*.h)
set(PLANORA_PUBLIC_HEADERS ${PLANORA_DESIGNER_HEADERS})
foreach(header ${toolkit_headers})
  file(STRINGS ${CMAKE_SOURCE_DIR}/${header} opening LIMIT_COUNT 4)
  if(NOT opening MATCHES "Toolkit-internal|Nothing outside the toolkit includes")
    list(APPEND PLANORA_PUBLIC_HEADERS ${header})
  endif()
endforeach()
list(SORT PLANORA_PUBLIC_HEADERS)
foreach(header ${PLANORA_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${PLANORA_INCLUDE_DIR}/${folder} COMPONENT development)
endforeach()

# Installed outside the system's library folders, the programs find the
# libraries relative to their own folder; no installed file names the build
# folder.
list(FIND CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES "${CMAKE_INSTALL_FULL_LIBDIR}" system_libdir)
if(system_libdir EQUAL -1)
  file(RELATIVE_PATH to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(panelpad planora-convert PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
  # The libraries find each other beside themselves: a host's RUNPATH does
  # not reach the libraries its own libraries need.
  foreach(lib ${PLANORA_LIBRARIES})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
  endforeach()
endif()
install(TARGETS panelpad planora-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
