#pragma once

#include "Base/SubCtx.h"

#include <QStringList>

// Style-list operations of the style manager on a document's styles, by the
// exact (case-sensitive) "Name" of a style; each touches the first match only.
namespace AssStyleEdits {

// False, with style untouched, when no style has the name.
bool findStyleByName(const SubCtx::SubtitleData &document, const QString &name, SubCtx::SubtitleStyle &style);
bool replaceStyleByName(SubCtx::SubtitleData &document, const QString &name, const SubCtx::SubtitleStyle &style);
bool removeStyleByName(SubCtx::SubtitleData &document, const QString &name);
// Index of the first style whose name equals `name` without regard to case; -1.
int findStyleNoCase(const SubCtx::SubtitleData &document, const QString &name);
// Rescales the size-like fields by target "PlayResY" over source "PlayResY"
// (each 288 when missing or 0).
void scaleStyleToDocument(SubCtx::SubtitleStyle &style, const SubCtx::SubtitleData &source,
                          const SubCtx::SubtitleData &target);
SubCtx::SubtitleStyle defaultNewStyle();
QStringList styleNames(const SubCtx::SubtitleData &document);
// "base (n)" with the smallest n from 1 that `taken` lacks (exact compare).
QString proposeCopyName(const QString &base, const QStringList &taken);

} // namespace AssStyleEdits
