#pragma once

#include <QString>
#include <Qt>

namespace quor {

// One column of an array browse: its caption, its width in logical pixels (96 dpi units;
// Qt's high-dpi scaling maps them to the screen) and how its cells align.
struct BrowseColumn
{
    QString header;
    int width = 80;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A hidden column keeps its values in the rows but is not shown, filtered or copied.
    bool hidden = false;
};

} // namespace quor
