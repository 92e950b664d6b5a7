#pragma once

#include "tests/support/fixture.h"

#include <QDate>

namespace quor::testing {

// A small company for the console tests: company 1 "INDUSTRIAS DEL NORTE", supervisor 6669
// (own employee record 500, password "secreto" stored transformed), a weekly payroll (type 1)
// with the active period 7 of 2026 (06/04 to 12/04) and the closed period 6, and three
// workers of the supervisor: 101 (with an incidence in period 7), 102 and 103.
struct ConsoleData
{
    static constexpr int kEmpresa = 1;
    static constexpr int kSupervisor = 6669;
    static constexpr int kSupervisorRecord = 500;
    static QDate periodStart() { return QDate(2026, 4, 6); }

    static void seed(Fixture& fx, bool withProfile = true);
    // A profile 'PS' granting the given function letters.
    static void seedProfile(Fixture& fx, const QStringList& functions);
    // VARIABLES Empresa as the login writes it.
    static void writeCompanyToConfig(Fixture& fx, const QString& empresa = QStringLiteral("1"));
};

} // namespace quor::testing
