/*
 * Builds resource paths by joining fixed prefixes with a name, size or language.
 */
#include "AssetPaths.h"

namespace tav::assets {

QString HiDpiVariant(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // A dot at or before the last slash belongs to a folder, or both are -1: "a.d/b" becomes
  // "a.d/b@2x".
  if (dot <= slash) return path + QStringLiteral("@2x");
  return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QString IconPicture(int size) {
  return QStringLiteral(":/icons/tavlora-%1.pixels").arg(size);
}

QString SoundClip(const QString& name) {
  return kSoundsDir + name.toUpper() + QStringLiteral(".wav");
}

QString HelpDir(const QString& language) {
  for (const char* translated : kHelpTranslations) {
    if (language == QLatin1String(translated)) return kHelpDir + language + QLatin1Char('/');
  }
  return kHelpDir;
}

}  // namespace tav::assets
