#pragma once

#include "signin/encriptapwd.h"
#include "tests/support/fixture.h"

namespace quor::testing {

// Supervisors of two companies for the sign-in tests:
//  company 1: 6669 -> employee 100 (password "secreto", tax id MOLA710312KP4), two workers;
//             7000 -> employee 200, whose record lies in company 2 only;
//             8000 -> employee 300 (password "abc"), no workers;
//             9000 -> employee 400 without password and with an incomplete tax id;
//             employee 6669 exists too (same number as the supervisor code, not his record).
//  company 2: 6669 -> employee 100 (password "d'Arcy"), one worker.
inline void addSupervisors(Fixture& f)
{
    auto employee = [&f](int empresa, int codigo, const QVariant& password, const QVariant& alfa,
                         const QVariant& num, const QVariant& homo) {
        f.insert(QStringLiteral("empleados"),
                 {{QStringLiteral("empresa"), empresa},
                  {QStringLiteral("codigo"), codigo},
                  {QStringLiteral("nombre"), QStringLiteral("Empleado %1").arg(codigo)},
                  {QStringLiteral("password_empleado"), password},
                  {QStringLiteral("rfcalfa"), alfa},
                  {QStringLiteral("rfcnum"), num},
                  {QStringLiteral("rfchomo"), homo}});
    };
    auto supervisor = [&f](int empresa, int code, int codigo) {
        f.insert(QStringLiteral("supervisores"), {{QStringLiteral("empresa"), empresa},
                                                  {QStringLiteral("supervisor"), code},
                                                  {QStringLiteral("codigo"), codigo}});
    };
    auto worker = [&f](int empresa, int codigo, int code) {
        f.insert(QStringLiteral("llaves"), {{QStringLiteral("empresa"), empresa},
                                            {QStringLiteral("codigo"), codigo},
                                            {QStringLiteral("supervisor"), code}});
    };
    f.insert(QStringLiteral("empresas"),
             {{QStringLiteral("empresa"), 1}, {QStringLiteral("nombre_empresa"), "Uno"}});
    f.insert(QStringLiteral("empresas"),
             {{QStringLiteral("empresa"), 2}, {QStringLiteral("nombre_empresa"), "Dos"}});
    employee(1, 100, EncriptaPWD(QStringLiteral("secreto")), "MOLA", "710312", "KP4");
    employee(2, 200, EncriptaPWD(QStringLiteral("abc")), "XAXX", "010101", "000");
    employee(1, 300, EncriptaPWD(QStringLiteral("abc")), "PEPE", "800101", "AB1");
    employee(1, 400, QVariant(), "ABCD", QVariant(), "");
    employee(1, 6669, EncriptaPWD(QStringLiteral("otro")), "OTRO", "900101", "ZZ9");
    employee(2, 100, EncriptaPWD(QStringLiteral("d'Arcy")), "MOLA", "710312", "KP4");
    supervisor(1, 6669, 100);
    supervisor(1, 7000, 200);
    supervisor(1, 8000, 300);
    supervisor(1, 9000, 400);
    supervisor(2, 6669, 100);
    worker(1, 500, 6669);
    worker(1, 501, 6669);
    worker(1, 502, 9000);
    worker(2, 900, 6669);
}

} // namespace quor::testing
