# The programs' windows and dialogs on other screens and DPI settings, and
# clicks between image windows (screens_e2e.sh). Each case runs on its own
# screen and DPI unless the run sets KAPTURA_SCREEN or KAPTURA_DPI; the lane
# of other screens runs them all (label other_screens).
if(TARGET Kaptura99 AND TARGET kdriver AND TARGET kprobe)
  add_e2e_cases(GROUP kaptura_screens SCRIPT screens_e2e.sh NAME_PREFIX e2e_screens_ TIMEOUT 300
                CASES notepad_click OTHER_SCREENS notepad_click)
endif()
