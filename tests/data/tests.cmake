quor_test(tst_textform SOURCES tst_textform.cpp LIBS quor_data)
quor_test(tst_database SOURCES tst_database.cpp LIBS quor_data)
quor_test(tst_connection SOURCES tst_connection.cpp LIBS quor_data)
