# Captures on screens of other sizes and depths than the road's: the cases
# take the session's screen (KAPTURA_SCREEN) and compare what they capture
# with what the display shows, so that the lane of other screens runs them
# as they stand (label other_screens); the colour cases keep the lane's size
# at the depth their name gives.
if(TARGET Kaptura99 AND TARGET kdriver AND TARGET kprobe)
  set(screen_cases screen_rect_past_screen screen_shrinks screen_grows colours_at_8 colours_at_16 colours_at_24)
  add_e2e_cases(GROUP kaptura_screens SCRIPT capture_e2e.sh NAME_PREFIX e2e_capture_ TIMEOUT 300
                CASES ${screen_cases} OTHER_SCREENS screen_rect_past_screen screen_shrinks screen_grows)
  foreach(scenario ${screen_cases})
    set_property(TEST e2e_capture_${scenario} APPEND PROPERTY LABELS screens)
  endforeach()
  set_property(TEST e2e_capture_colours_at_8 e2e_capture_colours_at_16 APPEND PROPERTY LABELS other_screens)
endif()
