#pragma once

// Where the game's pictures, sound clips and help pages live inside the program. Everything is
// compiled in as Qt resources by the tavlora_assets library, so the game runs from any folder.

#include <QString>
#include <array>

// The lists of pictures, clips, help topics and icon sizes, made from assets/CMakeLists.txt.
#include "AssetLists.h"

namespace tav::assets {

// Pictures (kPaints, kButtons, kAddArrow, kBalls, kAbout), as pixels (PicturePixels.h): each one
// also exists at double size for high-density screens (see HiDpiVariant).

// kPaints is one row of square pictures in the order of the field's cell codes: explosion frames
// for codes 1 to 4, then per style the dark and the light queen, bishop, knight and rook.
inline constexpr int kPaintSize = 32;
inline constexpr int kPaintCount = 28;
// The piece styles: style s draws a piece of code c with picture c - 1 + kPicturesPerStyle * s.
inline constexpr int kPieceStyles = 3;
inline constexpr int kPicturesPerStyle = 8;
// kButtons is one row of the toolbar pictures: random, on change, low, middle, high.
inline constexpr int kButtonSize = 16;
inline constexpr int kButtonCount = 5;

// The application icon: scalable, plus ready-drawn pictures at the sizes of a title bar and a
// task bar (kWindowIconSizes, IconPicture).
inline const QString kIcon = QStringLiteral(":/icons/tavlora.svg");

// The sound clips are kSoundsDir + upper-case name (one of kSoundNames) + ".wav", e.g.
// ":/sounds/BLAST.wav".
inline const QString kSoundsDir = QStringLiteral(":/sounds/");

// The help document, as URLs for QTextBrowser: a contents page and one page per help context.
// The Russian help is the program's own and stands at the top; each translation has the same
// pages in a folder named after its language.
inline const QString kHelpDir = QStringLiteral("qrc:/help/");
// The help contexts are named in help:: (help::kScores is 3); kHelpContexts lists them all, and
// kHelpTranslations the languages of the translated pages.

// ":/images/paints.pixels" -> ":/images/paints@2x.pixels".
QString HiDpiVariant(const QString& path);

// The icon drawn at one size, as pixels (PicturePixels.h): ":/icons/tavlora-<size>.pixels"; only
// the sizes in kWindowIconSizes exist.
QString IconPicture(int size);

// The clip of a sound event by name, whatever its letter case: "TrScribe" ->
// ":/sounds/TRSCRIBE.wav".
QString SoundClip(const QString& name);

// The help folder for a language ("ru", "en"): kHelpDir for Russian and for any language without
// a help of its own, kHelpDir + language + "/" for a translation.
QString HelpDir(const QString& language);

}  // namespace tav::assets
