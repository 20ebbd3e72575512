# SPDX-FileCopyrightText: 2026 Cambiabasi contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# What only the Windows build does (scripts/windows configures it, with
# cmake/mingw-w64.cmake): each program is one file that runs on a bare
# Windows, and the tests run under Wine.

# The compiler's own runtime (libstdc++, libgcc, winpthread) linked in, or
# Windows asks for its DLLs beside the program.
add_link_options(-static)
# Shipped without symbols: a third of the size.
add_link_options($<$<CONFIG:Release>:-s>)

enable_language(RC)

# The version resource Explorer shows in a program's properties, and the
# program's icon. DESCRIPTION is the Italian line under the file name.
set(CAMBIABASI_WINDOWS_ICON ${CMAKE_BINARY_DIR}/cambiabasi.ico)
function(cambiabasi_windows_resource target description)
  set(CAMBIABASI_RC_FILE_NAME "$<TARGET_FILE_NAME:${target}>")
  set(CAMBIABASI_RC_DESCRIPTION "${description}")
  set(CAMBIABASI_RC_NAME "${target}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc}.in @ONLY)
  file(GENERATE OUTPUT ${rc} INPUT ${rc}.in)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${CAMBIABASI_WINDOWS_ICON})
  add_dependencies(${target} cambiabasi_windows_icon)
endfunction()

# The icon: the hicolor PNGs packed into one .ico (scripts/make-icons --ico).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${CAMBIABASI_WINDOWS_ICON}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/make-icons --ico ${CAMBIABASI_WINDOWS_ICON}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-icons ${PROJECT_SOURCE_DIR}/ui/pictures/mainicon.xpm
  VERBATIM)
add_custom_target(cambiabasi_windows_icon DEPENDS ${CAMBIABASI_WINDOWS_ICON})

# The tests' Windows programs run under Wine, through a script in the
# build folder that gives them the build's own prefix.
set(CAMBIABASI_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

if(BUILD_TESTING)
  # GoogleTest built for Windows from Debian's source of it (the package
  # googletest), standing in for find_package(GTest) everywhere.
  include(FetchContent)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
  FetchContent_MakeAvailable(GTest)
  # A test program's cases are listed when ctest runs, under Wine, so that
  # building needs no Wine.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
