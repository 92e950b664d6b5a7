#pragma once

#include <QString>

namespace quor::gen {

class SeededRandom;

// Small generated pictures for the demo database: employee photos (a head and shoulders on a
// coloured background) and the company logo. Pure shapes, no text, so no font is needed.
class AvatarPainter
{
public:
    // Writes a 96 x 120 PNG portrait; returns false when the file cannot be written.
    static bool writePortrait(const QString& path, SeededRandom& random);
    // Writes a 160 x 60 PNG logo.
    static bool writeLogo(const QString& path);
};

} // namespace quor::gen
