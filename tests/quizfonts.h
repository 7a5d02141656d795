#pragma once

#include <QFont>
#include <QList>

// The fonts of the variant windows' own texts.
QFont decodingTextFont(); // the decoding windows' text box
QFont wordLabelFont();    // the encoding windows' word label
QFont resultButtonFont(); // the Result button

// Every font a variant window draws with on its first showing, the letter labels' included.
QList<QFont> variantWindowFonts();
