quor_test(tst_weekloader SOURCES tst_weekloader.cpp LIBS quor_prepayroll)
quor_test(tst_incidencestore SOURCES tst_incidencestore.cpp LIBS quor_prepayroll)
quor_test(tst_conceptchange SOURCES tst_conceptchange.cpp LIBS quor_prepayroll)
