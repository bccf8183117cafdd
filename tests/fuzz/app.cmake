# Fuzz targets of app: the INI reader and writer of the settings file.
tepidora_add_fuzzer(fuzz_inifile SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_inifile.cpp LIBS app_core)
