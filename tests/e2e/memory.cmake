# The programs when memory runs out: kprobe takes a running program's
# address space, and the program must refuse with its memory message and go
# on with every open image.
if(TARGET Kaptura99 AND TARGET Pixorama99 AND TARGET Morfix99 AND TARGET kdriver AND TARGET kprobe)
  add_e2e_cases(GROUP memory SCRIPT memory_e2e.sh NAME_PREFIX e2e_memory_ TIMEOUT 300
                CASES capture_series kaptura_copy browser_copy converter_run)
endif()
