# The readers of the data exchange core (old backups and ZIP archives).
stirpex_fuzz_target(lzrw1_container LIBS exchange)
stirpex_fuzz_target(lzrw1kh_block LIBS exchange)
stirpex_fuzz_target(lzh_stream LIBS exchange)
stirpex_fuzz_target(zip_archive LIBS exchange)
