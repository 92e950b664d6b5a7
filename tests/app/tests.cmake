# Tests of this area: quor_test(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_test(tst_startup SOURCES tst_startup.cpp LIBS quor_app)
# Starts the program itself to check that a second start ends silently.
add_dependencies(tst_startup QuorSupervisor)
