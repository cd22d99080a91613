# Captures on screens of other sizes and depths than the road's: the cases
# take the session's screen (KAPTURA_SCREEN) and compare what they capture
# with what the display shows, so that a lane on other screens runs them as
# they stand (label other_screens).
if(TARGET Kaptura99 AND TARGET kdriver AND TARGET kprobe)
  set(screen_cases screen_rect_past_screen screen_shrinks screen_grows colours_at_8 colours_at_16 colours_at_24)
  add_e2e_cases(GROUP kaptura_screens SCRIPT capture_e2e.sh NAME_PREFIX e2e_capture_ TIMEOUT 300
                CASES ${screen_cases})
  foreach(scenario ${screen_cases})
    set_property(TEST e2e_capture_${scenario} APPEND PROPERTY LABELS screens other_screens)
  endforeach()
endif()
