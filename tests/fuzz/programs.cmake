tepidora_add_fuzzer(fuzz_programfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_programfile.cpp LIBS programs_core)
