#pragma once

#include <QStringList>

namespace quor::gen {

// Spanish (Mexican) words the generator draws names, places and texts from.
struct DemoNames
{
    // A Mexican state as edonac stores it, with the two letters the CURP gives it.
    struct State
    {
        QString name;
        QString curpCode;
    };

    static const QStringList& maleNames();
    static const QStringList& femaleNames();
    // Written as Spanish spells them, accents included (HERNÁNDEZ, not HERNANDEZ).
    static const QStringList& surnames();
    static const QStringList& streets();
    static const QStringList& neighbourhoods();
    static const QStringList& towns();
    static const QList<State>& states();
    static const QStringList& formerEmployers();
    static const QStringList& formerJobs();
};

} // namespace quor::gen
