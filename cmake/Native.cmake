# Native Linux build of the window-free code: tests under AddressSanitizer
# and UBSan, libFuzzer targets, benchmarks.
option(SANITIZE "Build with AddressSanitizer and UBSan" ON)
option(BUILD_FUZZERS "Build libFuzzer targets (clang only)" ON)
option(BUILD_BENCHMARKS "Build benchmarks" OFF)
option(BUILD_TESTS "Build the native tests and the test displays' helper" ON)

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(ZLIB REQUIRED)

add_library(kernel_native STATIC framework/kernel/KernelApiNative.cpp)
target_include_directories(kernel_native PUBLIC framework/kernel)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_subdirectory(formats)
# Window-free parts of the programs.
foreach(part capture/core capture/options print browser convert setup ui/coolbars)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${part}/CMakeLists.txt)
    add_subdirectory(${part})
  endif()
endforeach()
# The framework's window-free frame and document logic.
include(framework/FrameworkFrameCore.cmake)
# What the native tests and the benchmarks link besides the format library:
# the window-free library of each part.
set(NATIVE_TEST_LIBS
  # The capture program's core (capture/core: app, document, capture, image,
  # settings) and its options (capture/options).
  capture_decorations_core capture_document_core capture_dispatch capture_pipeline_core
  capture_image capture_image_frame capture_image_ops capture_settings
  capture_dialogs_core capture_decoration_previews capture_explorer_names capture_filedialog_rules
  capture_setup_values capture_kind_rules capture_hotkey_rules
  # The print agent, the browser, the converter, setup, the toolbar layout
  # and the framework's frames and documents.
  pagent_core browser_model convert_core setup_core coolbars_layout kframework_frame_core)
if(BUILD_TESTS)
  add_subdirectory(tests/native)
  # The build and test road's own scripts, and what their displays need.
  add_subdirectory(tests/scripts)
  add_subdirectory(tests/display)
endif()

if(BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_subdirectory(fuzz)
endif()
if(BUILD_BENCHMARKS)
  add_subdirectory(bench)
endif()
