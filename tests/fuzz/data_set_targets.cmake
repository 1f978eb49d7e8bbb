# The readers of a breed data set's files: the data, index and dialog files
# opened as a data set, one stored animal record, the settings file, and an
# index file on its own.
stirpex_fuzz_target(data_set_files LIBS model)
stirpex_fuzz_target(packed_record LIBS model)
stirpex_fuzz_target(settings_file LIBS model)
stirpex_fuzz_target(btree_pages LIBS engine)

# Writes their seed files: tests/fuzz/corpus/<target>/.
stirpex_fuzz_seed_maker(data_set_fuzz_seeds LIBS model)
