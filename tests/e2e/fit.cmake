# The programs' windows and dialogs on other screens and DPI settings, and
# clicks between image windows (fit_e2e.sh). A case named ..._640 runs
# on a 640x480 screen, ..._120 and ..._144 at that DPI, unless the run sets
# KAPTURA_SCREEN or KAPTURA_DPI (the lane of other screens does, for the
# cases named in OTHER_SCREENS).
if(TARGET Kaptura99 AND TARGET kdriver AND TARGET kprobe)
  add_e2e_cases(GROUP kaptura_fit SCRIPT fit_e2e.sh NAME_PREFIX e2e_fit_ TIMEOUT 300
                CASES notepad_click menu_font kaptura_640 kaptura_120 kaptura_144
                OTHER_SCREENS notepad_click menu_font kaptura_640)
endif()
if(TARGET Pixorama99 AND TARGET kdriver)
  add_e2e_cases(GROUP browser_fit SCRIPT fit_e2e.sh NAME_PREFIX e2e_fit_ TIMEOUT 300
                PROGRAMS Pixorama99.exe CASES browser_640 browser_120 browser_144
                OTHER_SCREENS browser_640)
endif()
if(TARGET Morfix99 AND TARGET kdriver)
  add_e2e_cases(GROUP morfix_fit SCRIPT fit_e2e.sh NAME_PREFIX e2e_fit_ TIMEOUT 300
                PROGRAMS Morfix99.exe CASES converter_640 converter_120 converter_144
                OTHER_SCREENS converter_640)
endif()
if(TARGET setup AND TARGET kdriver)
  add_e2e_cases(GROUP setup_fit SCRIPT fit_e2e.sh NAME_PREFIX e2e_fit_ TIMEOUT 300
                CASES setup_640 setup_120 setup_144
                OTHER_SCREENS setup_640)
endif()
