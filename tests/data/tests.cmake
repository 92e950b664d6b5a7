quor_test(tst_textform SOURCES tst_textform.cpp LIBS quor_data)
quor_test(tst_database SOURCES tst_database.cpp LIBS quor_data)
quor_test(tst_connection SOURCES tst_connection.cpp LIBS quor_data)
quor_test(tst_dbfailures SOURCES tst_dbfailures.cpp LIBS quor_data SQLite::SQLite3)
