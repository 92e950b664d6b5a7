quor_test(tst_sqlcorpus SOURCES tst_sqlcorpus.cpp LIBS quor_sqlcorpus)
