# The capture program Kaptura99.exe (Windows only): the application and the
# main frame with the capture dispatch (this folder), and the libraries
# listed below, each built by the CMake fragment of its own folder.
if(WIN32)
  set(KAPTURA_DIR ${CMAKE_CURRENT_LIST_DIR})
  add_executable(Kaptura99 WIN32
    ${KAPTURA_DIR}/CaptureApp.cpp
    ${KAPTURA_DIR}/AppSettingsCommands.cpp
    ${KAPTURA_DIR}/AppServices.cpp
    ${KAPTURA_DIR}/MainFrame.cpp
    ${KAPTURA_DIR}/CommandBars.cpp
    ${KAPTURA_DIR}/MainFrameDispatch.cpp
    ${KAPTURA_DIR}/MainFrameSession.cpp
    ${KAPTURA_DIR}/Shortcuts.cpp
    ${KAPTURA_DIR}/SplashWindow.cpp)
  target_include_directories(Kaptura99 PRIVATE ${KAPTURA_DIR})
  suite_program_manifest(Kaptura99 Program)
  target_link_options(Kaptura99 PRIVATE -mwindows)
  # The splash picture lies beside the program.
  add_custom_command(TARGET Kaptura99 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/kaptura/Logo.png
            $<TARGET_FILE_DIR:Kaptura99>/LOGO.PNG)

  # The resources (menus, dialogs, strings, pictures) go in as an object.
  target_sources(Kaptura99 PRIVATE $<TARGET_OBJECTS:kaptura_resources>)
  # Users before what they use: the linker takes the libraries in this order.
  target_link_libraries(Kaptura99 PRIVATE
    # Beside the main frame: the title-bar clock and snapshot strip
    # (capture/core/app), the image documents and their Tool and Crop
    # commands (capture/core/document), the capture engine with its kinds
    # and destinations (capture/core/capture), the Frame and the pixel
    # operations (capture/core/image).
    capture_decorations
    capture_document capture_document_ops
    capture_engine
    capture_image_frame capture_image_ops
    # The options (capture/options): the small dialogs, the decoration
    # dialogs, the explorer, the file dialogs and the Capture Setup sheet
    # (which brings its kind pages and the hotkey dialog).
    capture_dialogs capture_small_dialogs capture_decoration_dialogs
    capture_explorer capture_filedialogs capture_setup_sheet
    # The menu layer and the bars (ui/coolbars).
    coolbars
    # What all of these stand on: the capture dispatch, the window-free
    # documents, the image object (drawing and pixels), the settings store,
    # the framework, the format library and the hook library.
    capture_dispatch capture_document_core capture_image_gdi capture_image capture_settings
    kframework Pictova Kapthook
    comdlg32 comctl32 shell32 ole32 uuid winmm ${SUITE_STATIC_LINK})
endif()
