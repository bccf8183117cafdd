tepidora_add_fuzzer(fuzz_statuspayloads SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_statuspayloads.cpp LIBS status_core)
