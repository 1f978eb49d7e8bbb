# The readers of the report core: templates of web pages.
stirpex_fuzz_target(html_template LIBS reports)
# The kennel file of the top-producing kennels.
stirpex_fuzz_target(kennel_file LIBS reports)
