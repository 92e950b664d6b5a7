# Tests of this area: quor_test(<name> SOURCES <files relative to this folder> LIBS <libraries>)
quor_test(tst_consolelogic SOURCES tst_consolelogic.cpp consoledata.h consoledata.cpp
    LIBS quor_console)
quor_test(tst_payrollperiods SOURCES tst_payrollperiods.cpp consoledata.h consoledata.cpp
    LIBS quor_console)
quor_test(tst_tprincipal SOURCES tst_tprincipal.cpp consoledata.h consoledata.cpp
    LIBS quor_console)
quor_test(tst_coursesovertime SOURCES tst_coursesovertime.cpp trainingdata.h consoledata.h
    consoledata.cpp LIBS quor_console)
quor_test(tst_coursepages SOURCES tst_coursepages.cpp trainingdata.h consoledata.h consoledata.cpp
    LIBS quor_console)
quor_test(tst_historylists SOURCES tst_historylists.cpp historydata.h trainingdata.h consoledata.h
    consoledata.cpp LIBS quor_console)
quor_test(tst_historypages SOURCES tst_historypages.cpp historydata.h trainingdata.h consoledata.h
    consoledata.cpp LIBS quor_console)
quor_test(tst_consolefaults SOURCES tst_consolefaults.cpp consoledata.h consoledata.cpp
    LIBS quor_console)
quor_test(tst_captureworkflow SOURCES tst_captureworkflow.cpp consoledata.h consoledata.cpp
    LIBS quor_console)
