<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>main</name>
    <message>
        <source>Converts pictures into ZX Spectrum screens.</source>
        <translation>Converts pictures into ZX Spectrum screens.</translation>
    </message>
    <message>
        <source>A picture to load, or a screen file to load on its page.</source>
        <translation>A picture to load, or a screen file to load on its page.</translation>
    </message>
    <message>
        <source>tavlin: give at most one file</source>
        <translation>tavlin: give at most one file</translation>
    </message>
</context>
<context>
    <name>tavlin::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>GfxTavlin</source>
        <translation>GfxTavlin</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Written by Morvel: the program and its conversion methods.</source>
        <translation>Written by Morvel: the program and its conversion methods.</translation>
    </message>
    <message>
        <source>This program is freeware. You may use it and give it away freely,
as long as it is passed on unchanged and complete, and no money
is asked for it. Pictures you convert with it are yours.
The program comes as it is, without any warranty: the author is
not liable for any loss or damage that its use may cause.
Using the program means that you accept these terms.
Remarks and ideas are always welcome.</source>
        <translation>This program is freeware. You may use it and give it away freely,
as long as it is passed on unchanged and complete, and no money
is asked for it. Pictures you convert with it are yours.
The program comes as it is, without any warranty: the author is
not liable for any loss or damage that its use may cause.
Using the program means that you accept these terms.
Remarks and ideas are always welcome.</translation>
    </message>
</context>
<context>
    <name>tavlin::DiskFileDialog</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 bytes)</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>no files</translation>
    </message>
    <message>
        <source>Load a screen from %1</source>
        <translation>Load a screen from %1</translation>
    </message>
    <message>
        <source>Choose the %1 screen to load from %2. Only files of %3 bytes hold one; the others are dimmed.</source>
        <translation>Choose the %1 screen to load from %2. Only files of %3 bytes hold one; the others are dimmed.</translation>
    </message>
    <message>
        <source>Cannot load a %1 screen from %2: none of its files is %3 bytes long; it holds %4.</source>
        <translation>Cannot load a %1 screen from %2: none of its files is %3 bytes long; it holds %4.</translation>
    </message>
</context>
<context>
    <name>tavlin::HelpWindow</name>
    <message>
        <source>GfxTavlin v0.01
-----------------------------------
Программу и все методы конвертации в ней придумал
и написал Morvel.

О программе:</source>
        <translation>GfxTavlin v0.01
-----------------------------------
The program and all of its conversion methods were
devised and written by Morvel.

About the program:</translation>
    </message>
    <message>
        <source>-конвертит ПЦ&apos;шные картинки формата:
 - Windows Bitmap (*.bmp)
 - JPEG (*.jpg)
 - CompuServe GIF (*.gif)
 - TIFF images (*.tif; *.tiff)
   * uncompressed
   * LZW compressed
 - SGI black &amp; white images (*.bw)
 - SGI RGB images (*.rgb)
 - Autodesk CEL files (*.cel)
 - Autodesk PIC files (*.pic)
 - Truevision images (*.tga; *.vst; *.icb; *.vda; *.win)
   * uncompressed
   * RLE compressed</source>
        <translation>-converts PC pictures in these formats:
 - Windows Bitmap (*.bmp)
 - JPEG (*.jpg)
 - CompuServe GIF (*.gif)
 - TIFF images (*.tif; *.tiff)
   * uncompressed
   * LZW compressed
 - SGI black &amp; white images (*.bw)
 - SGI RGB images (*.rgb)
 - Autodesk CEL files (*.cel)
 - Autodesk PIC files (*.pic)
 - Truevision images (*.tga; *.vst; *.icb; *.vda; *.win)
   * uncompressed
   * RLE compressed</translation>
    </message>
    <message>
        <source>- автоматическая подгонка картинок под размер 256x192
- яркость (&quot;bright&quot;) исходной картинки по каждому каналу R, G, B
- контраст (&quot;contrast&quot;) исходной картинки по каждому каналу
- Saturation и Addition
- предварительный просмотр результата (preview)
- сохранение и загрузка спектрумовских картинок</source>
        <translation>- automatic fitting of pictures to 256x192
- brightness (&quot;bright&quot;) of the source picture for each channel R, G, B
- contrast (&quot;contrast&quot;) of the source picture for each channel
- Saturation and Addition
- a preview of the result
- saving and loading of Spectrum pictures

Saturation sets how much colour the picture keeps: at 255
all of it, at 0 none (grey), below 0 the colours turn towards
their opposites. Addition adds the same amount to every
channel: above 0 lighter, below 0 darker.
Top Priority (MultiColor and Double MC pages) sets how
strongly a cell keeps the colours of the cell above it:
at 0 they change only on every seventh line, at 100 the
colours of the cell above have no head start.</translation>
    </message>
    <message>
        <source>Как показывать на Спектруме 3-Color, MultiColor, Double MC
и GigaScreen, описано в спектрумовских журналах и газетах,
где эти способы и были придуманы. Для каждого режима
есть программы-просмотрщики: они показывают сохранённые
файлы так, как задумано.</source>
        <translation>How to show 3-Color, MultiColor, Double MC and GigaScreen
on the Spectrum was described in Spectrum magazines and
newspapers, where these methods were invented. For each
mode there are viewer programs: they show the saved files
as intended.

The five modes:
- Normal Screen: the Spectrum&apos;s own screen, an ink and a
  paper colour for every 8x8 cell.
- MultiColor: an ink and a paper colour for every 8x1 cell
  (eight pixels of one line).
- GigaScreen: two screens shown in turn, 50 a second, so
  that every pixel shows the mix of its two colours.
- Double MC: two MultiColor screens shown in turn.
- 3-Color: three black-and-white pictures, one for red,
  green and blue, shown in turn in their colours.</translation>
    </message>
    <message>
        <source>1. Запустите на ПЦ программу для работы с дисками Спектрума.
2. Выберите файл (*.$c, *.scr и т.п.) и запишите его
    на спектрумовский диск.</source>
        <translation>1. Save the screen as a tape or a snapshot (see below)
    and load it in an emulator or on the Spectrum.
2. Or start a PC program for working with Spectrum disks,
    choose the file (*.$c, *.scr and the like) and write it
    to a Spectrum disk.</translation>
    </message>
    <message>
        <source>1. Избегайте больших белых областей: с чёрным получается
    лучше.
2. Если чёрный цвет исходной картинки после конвертации
    рассыпается цветными точками, поменяйте яркость
    (ползунки Bright, Contrast и другие).</source>
        <translation>1. Avoid large white areas: black works out
    better.
2. If the black of the source picture breaks up into
    coloured dots after conversion, change the brightness
    (the Bright, Contrast and other sliders).</translation>
    </message>
    <message>
        <source>Как посмотреть на Спеке:</source>
        <translation>How to view it on the Speccy:</translation>
    </message>
    <message>
        <source>Перегоняем на Speccy: </source>
        <translation>Moving it to the Speccy: </translation>
    </message>
    <message>
        <source>Из опыта пользования конвертером:</source>
        <translation>From experience with the converter:</translation>
    </message>
    <message>
        <source>Help!</source>
        <translation>Help!</translation>
    </message>
    <message>
        <source>frmHelp</source>
        <translation>frmHelp</translation>
    </message>
    <message>
        <source>Ещё форматы картинок:</source>
        <translation>More picture formats:</translation>
    </message>
    <message>
        <source> - PNG (*.png), WebP (*.webp)
 - значки Windows (*.ico)
 - метафайлы Windows (*.emf; *.wmf)
 - Portable pixmaps (*.ppm; *.pnm; *.pgm)
Формат, для которого в сборке нет библиотеки, не читается.</source>
        <translation> - PNG (*.png), WebP (*.webp)
 - Windows icons (*.ico)
 - Windows metafiles (*.emf; *.wmf)
 - Portable pixmaps (*.ppm; *.pnm; *.pgm)
A format whose library the build lacks is not read.</translation>
    </message>
    <message>
        <source>Авто, перетаскивание и просмотр:</source>
        <translation>Live, drops and the view window:</translation>
    </message>
    <message>
        <source>- Авто: страница конвертируется заново при каждом изменении
  картинки, ползунка или настройки; устаревший экран
  показан бледным.
- Картинку можно бросить на окно, файл экрана - на его
  страницу. Меню: правая кнопка мыши или кнопка ≡.
- Кадрирование (в меню): по ширине 256 точек, вся картинка
  или заполнить (часть выбирается перетаскиванием).
- Двойной щелчок по экрану страницы (F3) открывает
  просмотр: масштаб, сетка знакомест, палитры эмуляторов,
  кадры по отдельности, мерцание, экспорт в PNG.</source>
        <translation>- Live: the shown page converts again whenever the
  picture, a slider or an option changes; a screen that
  is out of date is shown dimmed.
- Drop a picture on the window, a screen file on its
  page. The menu: the right mouse button or the ≡ button.
- Framing (in the menu): 256 pixels wide, the whole
  picture, or fill (drag the picture to choose the part).
- A double-click on a page&apos;s screen (F3) opens the view:
  zoom, the cell grid, emulators&apos; palettes, the frames
  one by one, flicker, and PNG export.</translation>
    </message>
    <message>
        <source>Клавиши:</source>
        <translation>Keys:</translation>
    </message>
    <message>
        <source>Ctrl+O - открыть картинку
Ctrl+S - сохранить экран
Ctrl+Enter - конвертировать
Ctrl+R - сбросить ползунки
Ctrl+1 ... Ctrl+5 - страницы
F3 - просмотр страницы
F1 - помощь
Ctrl+Q - выход
Esc - закрывает помощь, &quot;О программе&quot; и просмотр</source>
        <translation>Ctrl+O - open a picture
Ctrl+S - save the screen
Ctrl+Enter - convert
Ctrl+R - reset the sliders
Ctrl+1 ... Ctrl+5 - the pages
F3 - view the page
F1 - help
Ctrl+Q - quit
Esc - closes the help, About and the view</translation>
    </message>
    <message>
        <source>Ленты и снапшоты:</source>
        <translation>Tapes and snapshots:</translation>
    </message>
    <message>
        <source>Save записывает экран и как ленту (*.tap, *.tzx) или
снапшот (*.sna, *.szx, *.z80), который сам показывает
картинку в эмуляторе или на Спектруме; MultiColor - на
Timex TC2048 (*.szx, *.z80). Double MC так не сохраняется.
Ещё есть *.mlt, исходник на ассемблере (*.asm) и
заголовок для C (*.h).</source>
        <translation>Save also writes the screen as a tape (*.tap, *.tzx) or a
snapshot (*.sna, *.szx, *.z80) that shows the picture by
itself in an emulator or on a Spectrum; MultiColor on a
Timex TC2048 (*.szx, *.z80). Double MC cannot be saved so.
There are also *.mlt, assembler source (*.asm) and a C
header (*.h).</translation>
    </message>
</context>
<context>
    <name>tavlin::MainWindow</name>
    <message>
        <source>GfxTavlin v0.01 by Morvel</source>
        <translation>GfxTavlin v0.01 by Morvel</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Progress:</translation>
    </message>
    <message>
        <source>Open picture...</source>
        <translation>Open picture...</translation>
    </message>
    <message>
        <source>Save screen...</source>
        <translation>Save screen...</translation>
    </message>
    <message>
        <source>Convert</source>
        <comment>menu</comment>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Reset sliders</source>
        <translation>Reset sliders</translation>
    </message>
    <message>
        <source>View page...</source>
        <translation>View page...</translation>
    </message>
    <message>
        <source>Framing</source>
        <translation>Framing</translation>
    </message>
    <message>
        <source>256 pixels wide, centred</source>
        <translation>256 pixels wide, centred</translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation>Whole picture</translation>
    </message>
    <message>
        <source>Fill (drag the picture to choose the part shown)</source>
        <translation>Fill (drag the picture to choose the part shown)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Language (from the next start)</source>
        <translation>Language (from the next start)</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Saving Converted Picture to Disk</source>
        <translation>Saving Converted Picture to Disk</translation>
    </message>
    <message>
        <source>Opening Converted Picture from Disk</source>
        <translation>Opening Converted Picture from Disk</translation>
    </message>
    <message>
        <source>Contrast of the picture&apos;s %1 channel; double-click resets it.</source>
        <translation>Contrast of the picture&apos;s %1 channel; double-click resets it.</translation>
    </message>
    <message>
        <source>Brightness of the picture&apos;s %1 channel; double-click resets it.</source>
        <translation>Brightness of the picture&apos;s %1 channel; double-click resets it.</translation>
    </message>
    <message>
        <source>How freely a cell may leave the colours of the cell above: lower keeps them longer; double-click resets it.</source>
        <translation>How freely a cell may leave the colours of the cell above: lower keeps them longer; double-click resets it.</translation>
    </message>
    <message>
        <source>Opens the menu: files, pages, sliders and more.</source>
        <translation>Opens the menu: files, pages, sliders and more.</translation>
    </message>
    <message>
        <source>Shows who made the program.</source>
        <translation>Shows who made the program.</translation>
    </message>
    <message>
        <source>Shows the help (F1).</source>
        <translation>Shows the help (F1).</translation>
    </message>
    <message>
        <source>Minimises the window.</source>
        <translation>Minimises the window.</translation>
    </message>
    <message>
        <source>Ends the program (Ctrl+Q).</source>
        <translation>Ends the program (Ctrl+Q).</translation>
    </message>
    <message>
        <source>How far the conversion has come.</source>
        <translation>How far the conversion has come.</translation>
    </message>
    <message>
        <source>Shows the 3-Color page (Ctrl+1).</source>
        <translation>Shows the 3-Color page (Ctrl+1).</translation>
    </message>
    <message>
        <source>Shows the Double MultiColor page (Ctrl+2).</source>
        <translation>Shows the Double MultiColor page (Ctrl+2).</translation>
    </message>
    <message>
        <source>Shows the MultiColor page (Ctrl+3).</source>
        <translation>Shows the MultiColor page (Ctrl+3).</translation>
    </message>
    <message>
        <source>Shows the GigaScreen page (Ctrl+4).</source>
        <translation>Shows the GigaScreen page (Ctrl+4).</translation>
    </message>
    <message>
        <source>Shows the Normal Screen page (Ctrl+5).</source>
        <translation>Shows the Normal Screen page (Ctrl+5).</translation>
    </message>
    <message>
        <source>red</source>
        <translation>red</translation>
    </message>
    <message>
        <source>green</source>
        <translation>green</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>Adds the same amount to every channel; double-click resets it.</source>
        <translation>Adds the same amount to every channel; double-click resets it.</translation>
    </message>
    <message>
        <source>Colour saturation, from grey to full colour; double-click resets it.</source>
        <translation>Colour saturation, from grey to full colour; double-click resets it.</translation>
    </message>
    <message>
        <source>How the 3-Color conversion spreads each pixel&apos;s error to its neighbours.</source>
        <translation>How the 3-Color conversion spreads each pixel&apos;s error to its neighbours.</translation>
    </message>
    <message>
        <source>Tavlin by Morvel</source>
        <translation>Tavlin by Morvel</translation>
    </message>
    <message>
        <source>%1 failed: there is not enough memory.</source>
        <translation>%1 failed: there is not enough memory.</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 failed: %2</translation>
    </message>
    <message>
        <source>Tavlin v0.01 by Morvel</source>
        <translation>Tavlin v0.01 by Morvel</translation>
    </message>
    <message>
        <source> of 192 lines</source>
        <translation> of 192 lines</translation>
    </message>
    <message>
        <source>Contrast     R</source>
        <translation>Contrast     R</translation>
    </message>
    <message>
        <source>Contrast     G</source>
        <translation>Contrast     G</translation>
    </message>
    <message>
        <source>Contrast     B</source>
        <translation>Contrast     B</translation>
    </message>
    <message>
        <source>Bright          R</source>
        <translation>Bright          R</translation>
    </message>
    <message>
        <source>Bright          G</source>
        <translation>Bright          G</translation>
    </message>
    <message>
        <source>Bright          B</source>
        <translation>Bright          B</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Left click: load picture</source>
        <translation>Left click: load picture</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Converts the shown page whenever the picture, a slider or an option changes.</source>
        <translation>Converts the shown page whenever the picture, a slider or an option changes.</translation>
    </message>
    <message>
        <source>out of date</source>
        <translation>out of date</translation>
    </message>
    <message>
        <source>Opening a picture</source>
        <translation>Opening a picture</translation>
    </message>
    <message>
        <source>Loading the picture %1</source>
        <translation>Loading the picture %1</translation>
    </message>
    <message>
        <source>Framing the picture</source>
        <translation>Framing the picture</translation>
    </message>
    <message>
        <source>Adjusting the picture</source>
        <translation>Adjusting the picture</translation>
    </message>
    <message>
        <source>Converting to %1</source>
        <translation>Converting to %1</translation>
    </message>
    <message>
        <source>Saving the screen</source>
        <translation>Saving the screen</translation>
    </message>
    <message>
        <source>This screen was not made from the current picture, sliders and options. Save it anyway?</source>
        <translation>This screen was not made from the current picture, sliders and options. Save it anyway?</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Saving %1</translation>
    </message>
    <message>
        <source>Opening a screen</source>
        <translation>Opening a screen</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Loading %1</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Opening %1</translation>
    </message>
    <message>
        <source>MultiColor screenshot</source>
        <translation>MultiColor screenshot</translation>
    </message>
    <message>
        <source>Cannot save the %1 screen as %2: .%3 is the extension of %4 files, which would load it as that mode. Use %5, or Hobeta.</source>
        <translation>Cannot save the %1 screen as %2: .%3 is the extension of %4 files, which would load it as that mode. Use %5, or Hobeta.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is neither a picture nor a screen file.</source>
        <translation>Cannot open %1: it is neither a picture nor a screen file.</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Fine (closest to the picture, slower)</source>
        <translation>Fine (closest to the picture, slower)</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1 on %2.</source>
        <translation>%1 on %2.</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>ZX Spectrum tape</source>
        <translation>ZX Spectrum tape</translation>
    </message>
    <message>
        <source>ZX Spectrum snapshot</source>
        <translation>ZX Spectrum snapshot</translation>
    </message>
    <message>
        <source>TR-DOS disk image</source>
        <translation>TR-DOS disk image</translation>
    </message>
    <message>
        <source>Touch-up</source>
        <translation>Touch-up</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Forget edits</source>
        <translation>Forget edits</translation>
    </message>
    <message>
        <source>A new picture clears the touch-up of %1: the kept cells and their undo. Load it anyway?</source>
        <translation>A new picture clears the touch-up of %1: the kept cells and their undo. Load it anyway?</translation>
    </message>
    <message>
        <source>Reading the marks of %1</source>
        <translation>Reading the marks of %1</translation>
    </message>
    <message>
        <source>Touch up page...</source>
        <translation>Touch up page...</translation>
    </message>
</context>
<context>
    <name>tavlin::PicturePreview</name>
    <message>
        <source>No preview</source>
        <translation>No preview</translation>
    </message>
</context>
<context>
    <name>tavlin::ScreenPage</name>
    <message>
        <source>Standard 3-Color RGB  (*.rgb)|*.rgb|Standard 3-Color RGB in hobeta (*.$c)|*.$c</source>
        <translation>Standard 3-Color RGB  (*.rgb)|*.rgb|Standard 3-Color RGB in hobeta (*.$c)|*.$c</translation>
    </message>
    <message>
        <source>Double MultiColor (*.mcx)|*.mcx|Double MultiColor in hobeta (*.$c)|*.$c</source>
        <translation>Double MultiColor (*.mcx)|*.mcx|Double MultiColor in hobeta (*.$c)|*.$c</translation>
    </message>
    <message>
        <source>MultiColor (*.mc)|*.mc|MultiColor in hobeta (*.$c)|*.$c</source>
        <translation>MultiColor (*.mc)|*.mc|MultiColor in hobeta (*.$c)|*.$c</translation>
    </message>
    <message>
        <source>GigaScreen (*.gsc;*.img)|*.gsc;*.img|GigaScreen in hobeta (*.$c)|*.$c</source>
        <translation>GigaScreen (*.gsc;*.img)|*.gsc;*.img|GigaScreen in hobeta (*.$c)|*.$c</translation>
    </message>
    <message>
        <source>Standard Spectrum Screen (*.scr)|*.scr|Standard Spectrum Screen in hobeta (*.$c)|*.$c</source>
        <translation>Standard Spectrum Screen (*.scr)|*.scr|Standard Spectrum Screen in hobeta (*.$c)|*.$c</translation>
    </message>
    <message>
        <source>Hobeta header found; read as Hobeta.</source>
        <translation>Hobeta header found; read as Hobeta.</translation>
    </message>
    <message>
        <source>+3DOS header skipped.</source>
        <translation>+3DOS header skipped.</translation>
    </message>
    <message>
        <source>Bytes after the screen, ignored: %1.</source>
        <translation>Bytes after the screen, ignored: %1.</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>The %1 screen; double-click to view it (F3), drop a screen file here to load it.</source>
        <translation>The %1 screen; double-click to view it (F3), drop a screen file here to load it.</translation>
    </message>
    <message>
        <source>The %1 screen; click to load a screen file, or drop one here; double-click to view it (F3).</source>
        <translation>The %1 screen; click to load a screen file, or drop one here; double-click to view it (F3).</translation>
    </message>
    <message>
        <source>Converts the picture into a %1 screen (Ctrl+Enter).</source>
        <translation>Converts the picture into a %1 screen (Ctrl+Enter).</translation>
    </message>
    <message>
        <source>Saves the %1 screen, raw or as Hobeta (Ctrl+S).</source>
        <translation>Saves the %1 screen, raw or as Hobeta (Ctrl+S).</translation>
    </message>
    <message>
        <source>Loads a %1 screen file onto this page.</source>
        <translation>Loads a %1 screen file onto this page.</translation>
    </message>
    <message>
        <source>View…</source>
        <translation>View…</translation>
    </message>
    <message>
        <source>Load…</source>
        <translation>Load…</translation>
    </message>
    <message>
        <source>Nearest</source>
        <translation>Nearest</translation>
    </message>
    <message>
        <source>Floyd Steinberg</source>
        <translation>Floyd Steinberg</translation>
    </message>
    <message>
        <source>Stucki</source>
        <translation>Stucki</translation>
    </message>
    <message>
        <source>Top Priority</source>
        <translation>Top Priority</translation>
    </message>
    <message>
        <source>Its size fits no layout; expected %1.</source>
        <translation>Its size fits no layout; expected %1.</translation>
    </message>
</context>
<context>
    <name>tavlin::ViewWindow</name>
    <message>
        <source>The screen&apos;s refresh rate is unknown: the %1 frames change every 20 ms, which it may show unevenly.</source>
        <translation>The screen&apos;s refresh rate is unknown: the %1 frames change every 20 ms, which it may show unevenly.</translation>
    </message>
    <message>
        <source>Flicker: the %1 frames in turn, 50 a second.</source>
        <translation>Flicker: the %1 frames in turn, 50 a second.</translation>
    </message>
    <message>
        <source>This screen refreshes %1 times a second, not a multiple of 50: the %2 frames cannot be shown evenly at 50 a second, so the flicker is uneven.</source>
        <translation>This screen refreshes %1 times a second, not a multiple of 50: the %2 frames cannot be shown evenly at 50 a second, so the flicker is uneven.</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>%1x</source>
        <translation>%1x</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Each Spectrum pixel as a square of this many screen pixels, or as large as fits</source>
        <translation>Each Spectrum pixel as a square of this many screen pixels, or as large as fits</translation>
    </message>
    <message>
        <source>Cell grid</source>
        <translation>Cell grid</translation>
    </message>
    <message>
        <source>Draws the attribute cells&apos; edges, from 4x on</source>
        <translation>Draws the attribute cells&apos; edges, from 4x on</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Working picture</source>
        <translation>Working picture</translation>
    </message>
    <message>
        <source>The page&apos;s screen</source>
        <translation>The page&apos;s screen</translation>
    </message>
    <message>
        <source>The picture the page converts, at the same zoom</source>
        <translation>The picture the page converts, at the same zoom</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Blend (linear light)</source>
        <translation>Blend (linear light)</translation>
    </message>
    <message>
        <source>red</source>
        <translation>red</translation>
    </message>
    <message>
        <source>green</source>
        <translation>green</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>Frame %1 (%2)</source>
        <translation>Frame %1 (%2)</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Frame %1</translation>
    </message>
    <message>
        <source>Preview: as the page shows it. Blend: the frames mixed in linear light, as a monitor showing them in turn mixes them. Frame: one screen alone</source>
        <translation>Preview: as the page shows it. Blend: the frames mixed in linear light, as a monitor showing them in turn mixes them. Frame: one screen alone</translation>
    </message>
    <message>
        <source>Palette file…</source>
        <translation>Palette file…</translation>
    </message>
    <message>
        <source>The colours the sixteen Spectrum colours are shown in</source>
        <translation>The colours the sixteen Spectrum colours are shown in</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Flicker</translation>
    </message>
    <message>
        <source>Shows the frames in turn, 50 a second, as a Spectrum does</source>
        <translation>Shows the frames in turn, 50 a second, as a Spectrum does</translation>
    </message>
    <message>
        <source>Export PNG…</source>
        <translation>Export PNG…</translation>
    </message>
    <message>
        <source>Saves the picture as shown, at this zoom, without the grid</source>
        <translation>Saves the picture as shown, at this zoom, without the grid</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Renderer</source>
        <translation>Renderer</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Choose a palette file</source>
        <translation>Choose a palette file</translation>
    </message>
    <message>
        <source>Palette files (16 lines RRGGBB)</source>
        <translation>Palette files (16 lines RRGGBB)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>The working picture, as the page converts it.</source>
        <translation>The working picture, as the page converts it.</translation>
    </message>
    <message>
        <source>Palette: %1</source>
        <translation>Palette: %1</translation>
    </message>
    <message>
        <source>. The 3-Color preview shows each plane&apos;s channel fully on, whatever the palette.</source>
        <translation>. The 3-Color preview shows each plane&apos;s channel fully on, whatever the palette.</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>Export PNG</translation>
    </message>
    <message>
        <source>%1 pictures</source>
        <translation>%1 pictures</translation>
    </message>
    <message>
        <source>Tavlin&apos;s own previews: 0x00, 0x80 normal, 0xFE bright</source>
        <translation>Tavlin&apos;s own previews: 0x00, 0x80 normal, 0xFE bright</translation>
    </message>
    <message>
        <source>the Fuse emulator (ZEsarUX uses the same): 0x00, 0xC0 normal, 0xFF bright</source>
        <translation>the Fuse emulator (ZEsarUX uses the same): 0x00, 0xC0 normal, 0xFF bright</translation>
    </message>
    <message>
        <source>MAME&apos;s Spectrum driver: 0x00, 0xBF normal, 0xFF bright</source>
        <translation>MAME&apos;s Spectrum driver: 0x00, 0xBF normal, 0xFF bright</translation>
    </message>
    <message>
        <source>early versions of the ZEsarUX emulator: 0x00, 0xCD normal, 0xFF bright</source>
        <translation>early versions of the ZEsarUX emulator: 0x00, 0xCD normal, 0xFF bright</translation>
    </message>
    <message>
        <source>ZEsarUX&apos;s real 16K/48K colours, after Richard Atkinson&apos;s calculations (tinted, black not quite black)</source>
        <translation>ZEsarUX&apos;s real 16K/48K colours, after Richard Atkinson&apos;s calculations (tinted, black not quite black)</translation>
    </message>
    <message>
        <source>palette file %1</source>
        <translation>palette file %1</translation>
    </message>
    <message>
        <source>Error map</source>
        <translation>Error map</translation>
    </message>
    <message>
        <source>Shows how far each pixel is from the working picture as the eye sees it: black none, through red and yellow to white</source>
        <translation>Shows how far each pixel is from the working picture as the eye sees it: black none, through red and yellow to white</translation>
    </message>
    <message>
        <source>Loaded from a file.</source>
        <translation>Loaded from a file.</translation>
    </message>
    <message>
        <source>Made by the fine method.</source>
        <translation>Made by the fine method.</translation>
    </message>
    <message>
        <source>Made by the classic method.</source>
        <translation>Made by the classic method.</translation>
    </message>
    <message>
        <source>%1 Against the working picture, mean CIEDE2000 %2 close up and %3 from further off (95th percentile %4)</source>
        <translation>%1 Against the working picture, mean CIEDE2000 %2 close up and %3 from further off (95th percentile %4)</translation>
    </message>
    <message>
        <source>; flicker %1</source>
        <translation>; flicker %1</translation>
    </message>
    <message>
        <source>black</source>
        <translation>black</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>white</source>
        <translation>white</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Touches up the screen by hand on the canvas, within the mode&apos;s rules</source>
        <translation>Touches up the screen by hand on the canvas, within the mode&apos;s rules</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Left button: ink, right button: paper, on the pixel under the pointer</source>
        <translation>Left button: ink, right button: paper, on the pixel under the pointer</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Gives the cell the ink, paper, bright and flash chosen</source>
        <translation>Gives the cell the ink, paper, bright and flash chosen</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>Takes the cell&apos;s ink, paper, bright and flash for the brush</source>
        <translation>Takes the cell&apos;s ink, paper, bright and flash for the brush</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>Exchanges the cell&apos;s ink and paper and inverts its pixels: it looks the same</source>
        <translation>Exchanges the cell&apos;s ink and paper and inverts its pixels: it looks the same</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Makes every pixel of the cell paper</source>
        <translation>Makes every pixel of the cell paper</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Takes back the last stroke, Forget edits or conversion of an edited screen</source>
        <translation>Takes back the last stroke, Forget edits or conversion of an edited screen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Does again what undo took back (also Ctrl+Y)</source>
        <translation>Does again what undo took back (also Ctrl+Y)</translation>
    </message>
    <message>
        <source>Forget edits</source>
        <translation>Forget edits</translation>
    </message>
    <message>
        <source>The edited cells are converted again like the others from the next conversion on</source>
        <translation>The edited cells are converted again like the others from the next conversion on</translation>
    </message>
    <message>
        <source>Frame 1</source>
        <translation>Frame 1</translation>
    </message>
    <message>
        <source>Frame 2</source>
        <translation>Frame 2</translation>
    </message>
    <message>
        <source>The screen of the two the tools edit</source>
        <translation>The screen of the two the tools edit</translation>
    </message>
    <message>
        <source>Left button: ink, right button: paper; after them, the colours the cell under the pointer shows with both frames</source>
        <translation>Left button: ink, right button: paper; after them, the colours the cell under the pointer shows with both frames</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Bright</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Touches up the screen by hand on the canvas, within the mode&apos;s rules (E)</source>
        <translation>Touches up the screen by hand on the canvas, within the mode&apos;s rules (E)</translation>
    </message>
    <message>
        <source>Screens of this mode are not touched up here: load the file onto its page</source>
        <translation>Screens of this mode are not touched up here: load the file onto its page</translation>
    </message>
    <message>
        <source>Forget edits (%1 cells)</source>
        <translation>Forget edits (%1 cells)</translation>
    </message>
    <message>
        <source>Column %1, row %2, frame %3</source>
        <translation>Column %1, row %2, frame %3</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>Column %1, row %2</translation>
    </message>
    <message>
        <source>: pixel %1</source>
        <translation>: pixel %1</translation>
    </message>
    <message>
        <source>: attribute %1, ink %2, paper %3</source>
        <translation>: attribute %1, ink %2, paper %3</translation>
    </message>
    <message>
        <source>, bright</source>
        <translation>, bright</translation>
    </message>
    <message>
        <source>, flash</source>
        <translation>, flash</translation>
    </message>
    <message>
        <source> (kept)</source>
        <translation> (kept)</translation>
    </message>
</context>
</TS>
