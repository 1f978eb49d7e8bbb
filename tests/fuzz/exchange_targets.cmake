# The readers of the exchange core: header lines of delimited files, old
# backups, ZIP archives and sequential file sets.
stirpex_fuzz_target(delimited_header LIBS exchange)
stirpex_fuzz_target(lzrw1_container LIBS exchange)
stirpex_fuzz_target(lzrw1kh_block LIBS exchange)
stirpex_fuzz_target(lzh_stream LIBS exchange)
stirpex_fuzz_target(zip_archive LIBS exchange)
stirpex_fuzz_target(sequential_title_setup LIBS exchange)
stirpex_fuzz_target(sequential_record LIBS exchange)
stirpex_fuzz_target(backup_restore LIBS exchange)
stirpex_fuzz_target(breed_setup_merge LIBS exchange)
stirpex_fuzz_target(data_set_import_record LIBS exchange)
