# Saving never costs the user a file: a failed save on a full drive, Save
# All's question and its message, numbered captures, files other programs
# read or hold, the browser's Save As of a bare name, long notes.
if(TARGET Kaptura99 AND TARGET kdriver AND TARGET kprobe)
  add_e2e_cases(GROUP kaptura_saving SCRIPT document_e2e.sh NAME_PREFIX e2e_document_ TIMEOUT 300
                CASES full_drive_save save_all_asks held_file_opens paste_long_text)
  add_e2e_cases(GROUP kaptura_saving SCRIPT capture_e2e.sh NAME_PREFIX e2e_capture_ TIMEOUT 300
                CASES numbered_names_kept)
endif()
if(TARGET Pixorama99 AND TARGET kdriver)
  add_e2e_cases(GROUP browser SCRIPT browser_e2e.sh NAME_PREFIX e2e_browser_ TIMEOUT 300
                PROGRAMS Pixorama99.exe CASES save_as_bare_name)
endif()
