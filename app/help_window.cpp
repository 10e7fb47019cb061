#include "app/help_window.h"

#include <QScrollArea>
#include <QScrollBar>

#include "app/artwork.h"
#include "app/labels.h"

namespace tavlin {

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "GfxTavlin v0.01\n"
    "-----------------------------------\n"
    "Программу и все методы конвертации в ней придумал\n"
    "и написал Morvel.\n"
    "\n"
    "О программе:");

const char* const kFormats = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "-конвертит ПЦ'шные картинки формата:\n"
    " - Windows Bitmap (*.bmp)\n"
    " - JPEG (*.jpg)\n"
    " - CompuServe GIF (*.gif)\n"
    " - TIFF images (*.tif; *.tiff)\n"
    "   * uncompressed\n"
    "   * LZW compressed\n"
    " - SGI black & white images (*.bw)\n"
    " - SGI RGB images (*.rgb)\n"
    " - Autodesk CEL files (*.cel)\n"
    " - Autodesk PIC files (*.pic)\n"
    " - Truevision images (*.tga; *.vst; *.icb; *.vda; *.win)\n"
    "   * uncompressed\n"
    "   * RLE compressed");

const char* const kFeatures = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "- автоматическая подгонка картинок под размер 256x192\n"
    "- яркость (\"bright\") исходной картинки по каждому каналу R, G, B\n"
    "- контраст (\"contrast\") исходной картинки по каждому каналу\n"
    "- Saturation и Addition\n"
    "- предварительный просмотр результата (preview)\n"
    "- сохранение и загрузка спектрумовских картинок");

const char* const kViewing = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "Как показывать на Спектруме 3-Color, MultiColor, Double MC\n"
    "и GigaScreen, описано в спектрумовских журналах и газетах,\n"
    "где эти способы и были придуманы. Для каждого режима\n"
    "есть программы-просмотрщики: они показывают сохранённые\n"
    "файлы так, как задумано.");

const char* const kTransfer = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "1. Запустите на ПЦ программу для работы с дисками Спектрума.\n"
    "2. Выберите файл (*.$c, *.scr и т.п.) и запишите его\n"
    "    на спектрумовский диск.");

const char* const kTips = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "1. Избегайте больших белых областей: с чёрным получается\n"
    "    лучше.\n"
    "2. Если чёрный цвет исходной картинки после конвертации\n"
    "    рассыпается цветными точками, поменяйте яркость\n"
    "    (ползунки Bright, Contrast и другие).");

// Sections added after the original ones, which stay as they were.
const char* const kMoreFormatsHeading = QT_TRANSLATE_NOOP("tavlin::HelpWindow", "Ещё форматы картинок:");
const char* const kMoreFormats = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    " - PNG (*.png), WebP (*.webp)\n"
    " - значки Windows (*.ico)\n"
    " - метафайлы Windows (*.emf; *.wmf)\n"
    " - Portable pixmaps (*.ppm; *.pnm; *.pgm)\n"
    "Формат, для которого в сборке нет библиотеки, не читается.");

const char* const kLiveHeading = QT_TRANSLATE_NOOP("tavlin::HelpWindow", "Авто, перетаскивание и просмотр:");
const char* const kLive = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "- Авто: страница конвертируется заново при каждом изменении\n"
    "  картинки, ползунка или настройки; устаревший экран\n"
    "  показан бледным.\n"
    "- Картинку можно бросить на окно, файл экрана - на его\n"
    "  страницу. Меню: правая кнопка мыши или кнопка ≡.\n"
    "- Кадрирование (в меню): по ширине 256 точек, вся картинка\n"
    "  или заполнить (часть выбирается перетаскиванием).\n"
    "- Двойной щелчок по экрану страницы (F3) открывает\n"
    "  просмотр: масштаб, сетка знакомест, палитры эмуляторов,\n"
    "  кадры по отдельности, мерцание, экспорт в PNG.");

const char* const kKeysHeading = QT_TRANSLATE_NOOP("tavlin::HelpWindow", "Клавиши:");
const char* const kKeys = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "Ctrl+O - открыть картинку\n"
    "Ctrl+S - сохранить экран\n"
    "Ctrl+Enter - конвертировать\n"
    "Ctrl+R - сбросить ползунки\n"
    "Ctrl+1 ... Ctrl+5 - страницы\n"
    "F3 - просмотр страницы\n"
    "F1 - помощь\n"
    "Ctrl+Q - выход\n"
    "Esc - закрывает помощь, \"О программе\" и просмотр");

const char* const kExportsHeading = QT_TRANSLATE_NOOP("tavlin::HelpWindow", "Ленты и снапшоты:");
const char* const kExports = QT_TRANSLATE_NOOP(
    "tavlin::HelpWindow",
    "Save записывает экран и как ленту (*.tap, *.tzx) или\n"
    "снапшот (*.sna, *.szx, *.z80), который сам показывает\n"
    "картинку в эмуляторе или на Спектруме; MultiColor - на\n"
    "Timex TC2048 (*.szx, *.z80). Double MC так не сохраняется.\n"
    "Ещё есть *.mlt, исходник на ассемблере (*.asm) и\n"
    "заголовок для C (*.h).");

const char* const kViewingHeading = QT_TRANSLATE_NOOP("tavlin::HelpWindow", "Как посмотреть на Спеке:");
const char* const kTransferHeading = QT_TRANSLATE_NOOP("tavlin::HelpWindow", "Перегоняем на Speccy: ");
const char* const kTipsHeading = QT_TRANSLATE_NOOP("tavlin::HelpWindow", "Из опыта пользования конвертером:");

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : FramedDialog(tr("Help!"), QSize(413, 300), parent) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(tr("frmHelp"));

  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("scrollBox"));
  scrollBox_->setGeometry(6, 22, 401, 272);
  scrollBox_->setFrameShape(QFrame::NoFrame);
  scrollBox_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"
                                           "QScrollBar:vertical { width: 11px; background: %1; border: none; }"
                                           "QScrollBar:horizontal { height: 11px; background: %2; border: none; }"
                                           "QScrollBar::handle { background: %3; border: 1px solid %4; }"
                                           "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                                           "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                                .arg(colours::kScrollVertical.name(), colours::kScrollHorizontal.name(),
                                     colours::kPressed.name(), colours::kBorder.name()));
  scrollBox_->verticalScrollBar()->setTracking(true);
  scrollBox_->horizontalScrollBar()->setTracking(true);

  auto* text = new QWidget;
  text->setFont(font());
  struct Item {
    QLabel** label;
    const char* name;
    int y;
    const char* text;
    bool bold;
    int gap = 4;  // the least room above it
  };
  constexpr int kSectionGap = 12;
  const Item items[] = {
      {&sections_.title, "title", 4, kTitle, true},
      {&sections_.formats, "formats", 94, kFormats, false},
      {&sections_.features, "features", 236, kFeatures, false},
      {&sections_.viewingHeading, "viewingHeading", 336, kViewingHeading, true},
      {&sections_.viewing, "viewing", 352, kViewing, false},
      {&sections_.transferHeading, "transferHeading", 455, kTransferHeading, true},
      {&sections_.transfer, "transfer", 467, kTransfer, false},
      {&sections_.tipsHeading, "tipsHeading", 514, kTipsHeading, true},
      {&sections_.tips, "tips", 527, kTips, false},
      {&sections_.moreFormatsHeading, "moreFormatsHeading", 0, kMoreFormatsHeading, true, kSectionGap},
      {&sections_.moreFormats, "moreFormats", 0, kMoreFormats, false},
      {&sections_.liveHeading, "liveHeading", 0, kLiveHeading, true, kSectionGap},
      {&sections_.live, "live", 0, kLive, false},
      {&sections_.keysHeading, "keysHeading", 0, kKeysHeading, true, kSectionGap},
      {&sections_.keys, "keys", 0, kKeys, false},
      {&sections_.exportsHeading, "exportsHeading", 0, kExportsHeading, true, kSectionGap},
      {&sections_.exports, "exports", 0, kExports, false},
  };
  // Each label at its place, moved down only where the one above would overlap it.
  int bottom = 0, right = 0;
  for (const Item& item : items) {
    QLabel* label = MakeLabel(item.name, text, QPoint(8, 0), tr(item.text), item.bold);
    label->move(8, qMax(item.y, bottom + item.gap));
    bottom = label->geometry().bottom() + 1;
    right = qMax(right, label->geometry().right() + 1);
    *item.label = label;
  }
  text->resize(right + 8, bottom + 8);
  scrollBox_->setWidget(text);
}

}  // namespace tavlin
