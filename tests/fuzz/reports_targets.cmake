# The readers of the report core: templates of web pages.
stirpex_fuzz_target(html_template LIBS reports)
