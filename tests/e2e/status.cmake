# Status tests use 127.0.0.20 to 127.0.0.29.
tepidora_add_test(test_status_e2e SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_status_e2e.cpp LIBS e2e_fixture LABELS e2e)
