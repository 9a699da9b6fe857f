#include "HelpViewer.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "AssetPaths.h"
#include "Contrast.h"
#include "Language.h"
#include "ScreenFit.h"
#include "UiKit.h"

namespace {

// A browser that shows a short notice for a help page that is missing or empty, so that a broken
// link or an incomplete help set never leaves the window blank or raises a message.
class THelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource) return resource;
    if (resource.isValid() && !resource.toByteArray().isEmpty()) return resource;
    return QStringLiteral("<html><body><p>%1</p></body></html>")
        .arg(THelpViewer::tr(THelpViewer::kNotFoundText).toHtmlEscaped());
  }

 protected:
  // Tab and Shift+Tab select the next or previous link without a word to a screen reader: the
  // caret moves there unseen. The selection is told, and so the link is read.
  bool focusNextPrevChild(bool next) override {
    const QTextCursor before = textCursor();
    if (!QTextBrowser::focusNextPrevChild(next)) return false;
    const QTextCursor link = textCursor();
    if (hasFocus() && link.hasSelection() && link != before) {
      QAccessibleTextSelectionEvent selection(this, link.selectionStart(), link.selectionEnd());
      selection.setCursorPosition(link.position());
      QAccessible::updateAccessibility(&selection);
    }
    return true;
  }
};

// The pages' own colours, each kept where it reads on the theme's page colour.
const QColor kHeading(0x8b, 0x1a, 0x10);
const QColor kNote(0x55, 0x55, 0x55);
// A table's heading row stands out from the page by this part of the way to the text colour.
constexpr double kTableHeadShade = 0.12;

QString HelpStyleSheet(const QPalette& palette) {
  using tav::ui::ReadableOn;
  const QColor page = palette.color(QPalette::Active, QPalette::Base);
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  return QStringLiteral(
             "h1, h2 { color: %1; } p.note { color: %2; } tr.head { background-color: %3; } "
             "a { color: %4; }")
      .arg(ReadableOn(kHeading, page, text).name(), ReadableOn(kNote, page, text).name(),
           tav::ui::Blend(page, text, kTableHeadShade).name(),
           ReadableOn(palette.color(QPalette::Active, QPalette::Link), page, text).name());
}

}  // namespace

THelpViewer::THelpViewer(const QUrl& baseUrl, QWidget* parent)
    : QWidget(parent, Qt::Window), baseUrl_(baseUrl), builtIn_(baseUrl == BuiltInHelp()) {
  setObjectName(QStringLiteral("HelpViewer"));
  setFont(tav::ui::SansFont(11));
  resize(560, 480);
  tav::ui::KeepOnScreen(this);

  browser_ = new THelpBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setFont(tav::ui::SansFont(13));
  // Links out of the help (mail, web) go to the desktop; links between help pages stay here.
  browser_->setOpenExternalLinks(true);
  // A caret that the arrows and Page Down move, so that a screen reader reads the page line by
  // line; Tab goes from link to link, and Enter follows the one it is on.
  browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  FollowPalette();

  backButton_ = new QPushButton(this);
  backButton_->setObjectName(QStringLiteral("btBack"));
  backButton_->setEnabled(false);
  forwardButton_ = new QPushButton(this);
  forwardButton_->setObjectName(QStringLiteral("btForward"));
  forwardButton_->setEnabled(false);
  contentsButton_ = new QPushButton(this);
  contentsButton_->setObjectName(QStringLiteral("btContents"));

  connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contentsButton_, &QPushButton::clicked, this, &THelpViewer::ShowContents);
  connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QPushButton::setEnabled);
  // Esc closes it, like the program's other windows.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(backButton_);
  buttons->addWidget(forwardButton_);
  buttons->addWidget(contentsButton_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  RetranslateUi();
}

void THelpViewer::RetranslateUi() {
  setWindowTitle(tr("Tavlora — справка"));
  backButton_->setText(tr("Назад"));
  forwardButton_->setText(tr("Вперёд"));
  contentsButton_->setText(tr("Содержание"));
}

void THelpViewer::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    RetranslateUi();
    if (builtIn_) FollowLanguage();
  } else if (event->type() == QEvent::PaletteChange) {
    FollowPalette();
  }
  QWidget::changeEvent(event);
}

void THelpViewer::FollowLanguage() {
  const QUrl base = BuiltInHelp();
  if (base == baseUrl_) return;
  baseUrl_ = base;
  // The pages on display and on the way back and forward come again in the new language, in the
  // same order, so that «Назад» and «Вперёд» lead where they led before.
  if (browser_->source().isEmpty()) return;
  const int back = browser_->backwardHistoryCount();
  const int forward = browser_->forwardHistoryCount();
  QList<QUrl> pages;
  for (int step = -back; step <= forward; ++step)
    pages << baseUrl_.resolved(QUrl(browser_->historyUrl(step).fileName()));
  browser_->setSource(pages.front());
  browser_->clearHistory();  // what is left is the first page, in the new language
  for (qsizetype page = 1; page < pages.size(); ++page) browser_->setSource(pages[page]);
  for (int step = 0; step < forward; ++step) browser_->backward();
}

void THelpViewer::FollowPalette() {
  // The window's own palette: the browser, which takes it from the window, has not had the
  // change yet when the window hears of it.
  browser_->document()->setDefaultStyleSheet(HelpStyleSheet(palette()));
  // The style sheet applies to pages as they load: the page on display loads again.
  if (!browser_->source().isEmpty()) browser_->reload();
}

QUrl THelpViewer::BuiltInHelp() {
  return QUrl(tav::assets::HelpDir(tav::i18n::CurrentLanguage()));
}

QUrl THelpViewer::ContentsUrl() const {
  return baseUrl_.resolved(QUrl(QStringLiteral("index.html")));
}

QUrl THelpViewer::TopicUrl(int context) const {
  // Contexts without a page of their own fall back to the contents.
  for (const int topic : tav::assets::kHelpContexts) {
    if (topic == context)
      return baseUrl_.resolved(QUrl(QStringLiteral("topic%1.html").arg(context)));
  }
  return ContentsUrl();
}

QUrl THelpViewer::Source() const {
  return browser_->source();
}

void THelpViewer::ShowContents() {
  Present(ContentsUrl());
}

void THelpViewer::ShowTopic(int context) {
  Present(TopicUrl(context));
}

void THelpViewer::Present(const QUrl& url) {
  browser_->setSource(url);
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  // The keys read the page, from its start.
  browser_->setFocus();
}
