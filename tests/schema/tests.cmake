# Tests of this area: quor_test(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_test(tst_schema SOURCES tst_schema.cpp LIBS quor_gendb)
quor_test(tst_gendb SOURCES tst_gendb.cpp LIBS quor_gendb)
add_dependencies(tst_gendb quor-gendb)
