quor_test(tst_textform SOURCES tst_textform.cpp LIBS quor_data)
