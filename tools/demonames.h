#pragma once

#include <QStringList>

namespace quor::gen {

// Spanish (Mexican) words the generator draws names, places and texts from.
struct DemoNames
{
    static const QStringList& maleNames();
    static const QStringList& femaleNames();
    static const QStringList& surnames();
    static const QStringList& streets();
    static const QStringList& neighbourhoods();
    static const QStringList& towns();
    static const QStringList& states();
    static const QStringList& formerEmployers();
    static const QStringList& formerJobs();
};

} // namespace quor::gen
