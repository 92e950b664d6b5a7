# Tests of this area: quor_test(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_test(tst_generafastreports SOURCES tst_generafastreports.cpp LIBS quor_reports)
quor_test(tst_reportcatalogue SOURCES tst_reportcatalogue.cpp LIBS quor_console quor_gendb)
