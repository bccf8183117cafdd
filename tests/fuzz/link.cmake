# Fuzz targets of link: the frame decoder.
tepidora_add_fuzzer(fuzz_frames SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_frames.cpp LIBS link_core)
