# Tests of this area: quor_test(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_test(tst_arraybrowse SOURCES tst_arraybrowse.cpp LIBS quor_framework)
quor_test(tst_errorhandling SOURCES tst_errorhandling.cpp LIBS quor_framework)
quor_test(tst_resources SOURCES tst_resources.cpp LIBS quor_framework)
