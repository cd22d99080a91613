# The Capture Setup sheet with its Send To, Capture and Notification pages,
# part of the capture program. The copy of the settings it edits and stores
# is window-free and tested natively.
set(CAPTURE_SETUP_SHEET_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(capture_setup_values STATIC ${CAPTURE_SETUP_SHEET_DIR}/CaptureSetupValues.cpp)
target_include_directories(capture_setup_values PUBLIC ${CAPTURE_SETUP_SHEET_DIR})
target_link_libraries(capture_setup_values PUBLIC capture_settings)
if(WIN32)
  add_library(capture_setup_sheet STATIC ${CAPTURE_SETUP_SHEET_DIR}/CaptureSetupSheet.cpp)
  target_link_libraries(capture_setup_sheet PUBLIC capture_setup_values capture_kind_pages capture_engine
    capture_document Pagent kframework gdi32 user32)
  set_property(GLOBAL APPEND PROPERTY WIN_TEST_LIBS capture_setup_values)
endif()
