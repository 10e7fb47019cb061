<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>main</name>
    <message>
        <source>Converts pictures into ZX Spectrum screens.</source>
        <translation>Переводит картинки в экраны ZX Spectrum.</translation>
    </message>
    <message>
        <source>A picture to load, or a screen file to load on its page.</source>
        <translation>Картинка для загрузки или файл экрана для загрузки на его страницу.</translation>
    </message>
    <message>
        <source>tavlin: give at most one file</source>
        <translation>tavlin: укажите не больше одного файла</translation>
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
        <translation>Программу и её методы конвертации написал Morvel.</translation>
    </message>
    <message>
        <source>This program is freeware. You may use it and give it away freely,
as long as it is passed on unchanged and complete, and no money
is asked for it. Pictures you convert with it are yours.
The program comes as it is, without any warranty: the author is
not liable for any loss or damage that its use may cause.
Using the program means that you accept these terms.
Remarks and ideas are always welcome.</source>
        <translation>Программа бесплатна. Её можно свободно использовать и раздавать,
если она передаётся без изменений и целиком и за неё не берут
денег. Картинки, сконвертированные ею, принадлежат вам.
Программа даётся как есть, без всяких гарантий: автор не отвечает
за потери или ущерб, которые может принести её использование.
Пользуясь программой, вы принимаете эти условия.
Замечания и идеи всегда приветствуются.</translation>
    </message>
</context>
<context>
    <name>tavlin::DiskFileDialog</name>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 байт)</translation>
    </message>
    <message>
        <source>no files</source>
        <translation>ни одного файла</translation>
    </message>
    <message>
        <source>Load a screen from %1</source>
        <translation>Загрузка экрана из %1</translation>
    </message>
    <message>
        <source>Choose the %1 screen to load from %2. Only files of %3 bytes hold one; the others are dimmed.</source>
        <translation>Выберите экран %1 для загрузки из %2. Такой экран хранят только файлы длиной %3 байт; остальные затенены.</translation>
    </message>
    <message>
        <source>Cannot load a %1 screen from %2: none of its files is %3 bytes long; it holds %4.</source>
        <translation>Не удалось загрузить экран %1 из %2: ни один файл на нём не имеет длины %3 байт; на нём %4.</translation>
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
Программу и все методы конвертации в ней придумал
и написал Morvel.

О программе:</translation>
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
        <translation>-конвертит ПЦ&apos;шные картинки формата:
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
        <translation>- автоматическая подгонка картинок под размер 256x192
- яркость (&quot;bright&quot;) исходной картинки по каждому каналу R, G, B
- контраст (&quot;contrast&quot;) исходной картинки по каждому каналу
- Saturation и Addition
- предварительный просмотр результата (preview)
- сохранение и загрузка спектрумовских картинок</translation>
    </message>
    <message>
        <source>Как показывать на Спектруме 3-Color, MultiColor, Double MC
и GigaScreen, описано в спектрумовских журналах и газетах,
где эти способы и были придуманы. Для каждого режима
есть программы-просмотрщики: они показывают сохранённые
файлы так, как задумано.</source>
        <translation>Как показывать на Спектруме 3-Color, MultiColor, Double MC
и GigaScreen, описано в спектрумовских журналах и газетах,
где эти способы и были придуманы. Для каждого режима
есть программы-просмотрщики: они показывают сохранённые
файлы так, как задумано.</translation>
    </message>
    <message>
        <source>1. Запустите на ПЦ программу для работы с дисками Спектрума.
2. Выберите файл (*.$c, *.scr и т.п.) и запишите его
    на спектрумовский диск.</source>
        <translation>1. Запустите на ПЦ программу для работы с дисками Спектрума.
2. Выберите файл (*.$c, *.scr и т.п.) и запишите его
    на спектрумовский диск.</translation>
    </message>
    <message>
        <source>1. Избегайте больших белых областей: с чёрным получается
    лучше.
2. Если чёрный цвет исходной картинки после конвертации
    рассыпается цветными точками, поменяйте яркость
    (ползунки Bright, Contrast и другие).</source>
        <translation>1. Избегайте больших белых областей: с чёрным получается
    лучше.
2. Если чёрный цвет исходной картинки после конвертации
    рассыпается цветными точками, поменяйте яркость
    (ползунки Bright, Contrast и другие).</translation>
    </message>
    <message>
        <source>Как посмотреть на Спеке:</source>
        <translation>Как посмотреть на Спеке:</translation>
    </message>
    <message>
        <source>Перегоняем на Speccy: </source>
        <translation>Перегоняем на Speccy: </translation>
    </message>
    <message>
        <source>Из опыта пользования конвертером:</source>
        <translation>Из опыта пользования конвертером:</translation>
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
        <translation>Ещё форматы картинок:</translation>
    </message>
    <message>
        <source> - PNG (*.png), WebP (*.webp)
 - значки Windows (*.ico)
 - метафайлы Windows (*.emf; *.wmf)
 - Portable pixmaps (*.ppm; *.pnm; *.pgm)
Формат, для которого в сборке нет библиотеки, не читается.</source>
        <translation> - PNG (*.png), WebP (*.webp)
 - значки Windows (*.ico)
 - метафайлы Windows (*.emf; *.wmf)
 - Portable pixmaps (*.ppm; *.pnm; *.pgm)
Формат, для которого в сборке нет библиотеки, не читается.</translation>
    </message>
    <message>
        <source>Авто, перетаскивание и просмотр:</source>
        <translation>Авто, перетаскивание и просмотр:</translation>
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
        <translation>- Авто: страница конвертируется заново при каждом изменении
  картинки, ползунка или настройки; устаревший экран
  показан бледным.
- Картинку можно бросить на окно, файл экрана - на его
  страницу. Меню: правая кнопка мыши или кнопка ≡.
- Кадрирование (в меню): по ширине 256 точек, вся картинка
  или заполнить (часть выбирается перетаскиванием).
- Двойной щелчок по экрану страницы (F3) открывает
  просмотр: масштаб, сетка знакомест, палитры эмуляторов,
  кадры по отдельности, мерцание, экспорт в PNG.</translation>
    </message>
    <message>
        <source>Клавиши:</source>
        <translation>Клавиши:</translation>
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
        <translation>Ctrl+O - открыть картинку
Ctrl+S - сохранить экран
Ctrl+Enter - конвертировать
Ctrl+R - сбросить ползунки
Ctrl+1 ... Ctrl+5 - страницы
F3 - просмотр страницы
F1 - помощь
Ctrl+Q - выход
Esc - закрывает помощь, &quot;О программе&quot; и просмотр</translation>
    </message>
    <message>
        <source>Ленты и снапшоты:</source>
        <translation>Ленты и снапшоты:</translation>
    </message>
    <message>
        <source>Save записывает экран и как ленту (*.tap, *.tzx) или
снапшот (*.sna, *.szx, *.z80), который сам показывает
картинку в эмуляторе или на Спектруме; MultiColor - на
Timex TC2048 (*.szx, *.z80). Double MC так не сохраняется.
Ещё есть *.mlt, исходник на ассемблере (*.asm) и
заголовок для C (*.h).</source>
        <translation>Save записывает экран и как ленту (*.tap, *.tzx) или
снапшот (*.sna, *.szx, *.z80), который сам показывает
картинку в эмуляторе или на Спектруме; MultiColor - на
Timex TC2048 (*.szx, *.z80). Double MC так не сохраняется.
Ещё есть *.mlt, исходник на ассемблере (*.asm) и
заголовок для C (*.h).</translation>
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
        <translation>Открыть картинку...</translation>
    </message>
    <message>
        <source>Save screen...</source>
        <translation>Сохранить экран...</translation>
    </message>
    <message>
        <source>Convert</source>
        <comment>menu</comment>
        <translation>Конвертировать</translation>
    </message>
    <message>
        <source>Reset sliders</source>
        <translation>Сбросить ползунки</translation>
    </message>
    <message>
        <source>View page...</source>
        <translation>Просмотр страницы...</translation>
    </message>
    <message>
        <source>Framing</source>
        <translation>Кадрирование</translation>
    </message>
    <message>
        <source>256 pixels wide, centred</source>
        <translation>По ширине 256 точек, по центру</translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation>Вся картинка</translation>
    </message>
    <message>
        <source>Fill (drag the picture to choose the part shown)</source>
        <translation>Заполнить (перетащите картинку, чтобы выбрать видимую часть)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Language (from the next start)</source>
        <translation>Язык (со следующего запуска)</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Помощь</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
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
        <translation>Контраст %1 канала картинки; двойной щелчок сбрасывает его.</translation>
    </message>
    <message>
        <source>Brightness of the picture&apos;s %1 channel; double-click resets it.</source>
        <translation>Яркость %1 канала картинки; двойной щелчок сбрасывает её.</translation>
    </message>
    <message>
        <source>How freely a cell may leave the colours of the cell above: lower keeps them longer; double-click resets it.</source>
        <translation>Насколько легко знакоместо уходит от цветов знакоместа выше: чем меньше, тем дольше они сохраняются; двойной щелчок сбрасывает.</translation>
    </message>
    <message>
        <source>Opens the menu: files, pages, sliders and more.</source>
        <translation>Открывает меню: файлы, страницы, ползунки и другое.</translation>
    </message>
    <message>
        <source>Shows who made the program.</source>
        <translation>Показывает, кто сделал программу.</translation>
    </message>
    <message>
        <source>Shows the help (F1).</source>
        <translation>Показывает помощь (F1).</translation>
    </message>
    <message>
        <source>Minimises the window.</source>
        <translation>Сворачивает окно.</translation>
    </message>
    <message>
        <source>Ends the program (Ctrl+Q).</source>
        <translation>Завершает программу (Ctrl+Q).</translation>
    </message>
    <message>
        <source>How far the conversion has come.</source>
        <translation>Сколько уже сконвертировано.</translation>
    </message>
    <message>
        <source>Shows the 3-Color page (Ctrl+1).</source>
        <translation>Показывает страницу 3-Color (Ctrl+1).</translation>
    </message>
    <message>
        <source>Shows the Double MultiColor page (Ctrl+2).</source>
        <translation>Показывает страницу Double MultiColor (Ctrl+2).</translation>
    </message>
    <message>
        <source>Shows the MultiColor page (Ctrl+3).</source>
        <translation>Показывает страницу MultiColor (Ctrl+3).</translation>
    </message>
    <message>
        <source>Shows the GigaScreen page (Ctrl+4).</source>
        <translation>Показывает страницу GigaScreen (Ctrl+4).</translation>
    </message>
    <message>
        <source>Shows the Normal Screen page (Ctrl+5).</source>
        <translation>Показывает страницу Normal Screen (Ctrl+5).</translation>
    </message>
    <message>
        <source>red</source>
        <translation>красного</translation>
    </message>
    <message>
        <source>green</source>
        <translation>зелёного</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>синего</translation>
    </message>
    <message>
        <source>Adds the same amount to every channel; double-click resets it.</source>
        <translation>Добавляет одну и ту же величину к каждому каналу; двойной щелчок сбрасывает.</translation>
    </message>
    <message>
        <source>Colour saturation, from grey to full colour; double-click resets it.</source>
        <translation>Насыщенность цвета, от серого до полного цвета; двойной щелчок сбрасывает её.</translation>
    </message>
    <message>
        <source>How the 3-Color conversion spreads each pixel&apos;s error to its neighbours.</source>
        <translation>Как конвертация 3-Color распределяет ошибку каждой точки на соседние.</translation>
    </message>
    <message>
        <source>Tavlin by Morvel</source>
        <translation>Tavlin by Morvel</translation>
    </message>
    <message>
        <source>%1 failed: there is not enough memory.</source>
        <translation>%1: не удалось, не хватает памяти.</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1: не удалось: %2</translation>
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
        <translation>Авто</translation>
    </message>
    <message>
        <source>Converts the shown page whenever the picture, a slider or an option changes.</source>
        <translation>Конвертирует показанную страницу при каждом изменении картинки, ползунка или настройки.</translation>
    </message>
    <message>
        <source>out of date</source>
        <translation>устарел</translation>
    </message>
    <message>
        <source>Opening a picture</source>
        <translation>Открытие картинки</translation>
    </message>
    <message>
        <source>Loading the picture %1</source>
        <translation>Загрузка картинки %1</translation>
    </message>
    <message>
        <source>Framing the picture</source>
        <translation>Кадрирование картинки</translation>
    </message>
    <message>
        <source>Adjusting the picture</source>
        <translation>Настройка картинки</translation>
    </message>
    <message>
        <source>Converting to %1</source>
        <translation>Конвертация в %1</translation>
    </message>
    <message>
        <source>Saving the screen</source>
        <translation>Сохранение экрана</translation>
    </message>
    <message>
        <source>This screen was not made from the current picture, sliders and options. Save it anyway?</source>
        <translation>Этот экран сделан не из текущих картинки, ползунков и настроек. Всё равно сохранить?</translation>
    </message>
    <message>
        <source>Saving %1</source>
        <translation>Сохранение %1</translation>
    </message>
    <message>
        <source>Opening a screen</source>
        <translation>Открытие экрана</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Загрузка %1</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Открытие %1</translation>
    </message>
    <message>
        <source>MultiColor screenshot</source>
        <translation>Снимок экрана MultiColor</translation>
    </message>
    <message>
        <source>Cannot save the %1 screen as %2: .%3 is the extension of %4 files, which would load it as that mode. Use %5, or Hobeta.</source>
        <translation>Экран %1 нельзя сохранить как %2: .%3 — расширение файлов %4, и файл загрузится в этом режиме. Выберите %5 или Hobeta.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is neither a picture nor a screen file.</source>
        <translation>Не удалось открыть %1: это не картинка и не файл экрана.</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Классический</translation>
    </message>
    <message>
        <source>Fine (closest to the picture, slower)</source>
        <translation>Точный (ближе всего к картинке, медленнее)</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1 on %2.</source>
        <translation>%1 на диске %2.</translation>
    </message>
    <message>
        <source>%1 (%2) - %3</source>
        <translation>%1 (%2) - %3</translation>
    </message>
    <message>
        <source>ZX Spectrum tape</source>
        <translation>Лента ZX Spectrum</translation>
    </message>
    <message>
        <source>ZX Spectrum snapshot</source>
        <translation>Снимок памяти ZX Spectrum</translation>
    </message>
    <message>
        <source>TR-DOS disk image</source>
        <translation>Образ диска TR-DOS</translation>
    </message>
    <message>
        <source>Touch-up</source>
        <translation>Ретушь</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Forget edits</source>
        <translation>Забыть правки</translation>
    </message>
    <message>
        <source>A new picture clears the touch-up of %1: the kept cells and their undo. Load it anyway?</source>
        <translation>Новая картинка сбросит ретушь страниц %1: сохраняемые знакоместа и их отмену. Всё равно загрузить?</translation>
    </message>
    <message>
        <source>Reading the marks of %1</source>
        <translation>Чтение пометок %1</translation>
    </message>
    <message>
        <source>Touch up page...</source>
        <translation>Ретушировать страницу...</translation>
    </message>
</context>
<context>
    <name>tavlin::PicturePreview</name>
    <message>
        <source>No preview</source>
        <translation>Нет просмотра</translation>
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
        <translation>Найден заголовок Hobeta; файл прочитан как Hobeta.</translation>
    </message>
    <message>
        <source>+3DOS header skipped.</source>
        <translation>Заголовок +3DOS пропущен.</translation>
    </message>
    <message>
        <source>Bytes after the screen, ignored: %1.</source>
        <translation>Байтов после экрана пропущено: %1.</translation>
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
        <translation>Экран %1; двойной щелчок открывает просмотр (F3), брошенный сюда файл экрана загружается.</translation>
    </message>
    <message>
        <source>The %1 screen; click to load a screen file, or drop one here; double-click to view it (F3).</source>
        <translation>Экран %1; щелчок загружает файл экрана, его можно и бросить сюда; двойной щелчок открывает просмотр (F3).</translation>
    </message>
    <message>
        <source>Converts the picture into a %1 screen (Ctrl+Enter).</source>
        <translation>Конвертирует картинку в экран %1 (Ctrl+Enter).</translation>
    </message>
    <message>
        <source>Saves the %1 screen, raw or as Hobeta (Ctrl+S).</source>
        <translation>Сохраняет экран %1, как есть или в Hobeta (Ctrl+S).</translation>
    </message>
    <message>
        <source>Loads a %1 screen file onto this page.</source>
        <translation>Загружает файл экрана %1 на эту страницу.</translation>
    </message>
    <message>
        <source>View…</source>
        <translation>Просмотр…</translation>
    </message>
    <message>
        <source>Load…</source>
        <translation>Загрузить…</translation>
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
        <translation>Размер не подходит ни к одному формату; ожидалось %1.</translation>
    </message>
</context>
<context>
    <name>tavlin::ViewWindow</name>
    <message>
        <source>The screen&apos;s refresh rate is unknown: the %1 frames change every 20 ms, which it may show unevenly.</source>
        <translation>Частота обновления монитора неизвестна: кадры %1 меняются каждые 20 мс, и он может показывать их неровно.</translation>
    </message>
    <message>
        <source>Flicker: the %1 frames in turn, 50 a second.</source>
        <translation>Мерцание: кадры %1 по очереди, 50 в секунду.</translation>
    </message>
    <message>
        <source>This screen refreshes %1 times a second, not a multiple of 50: the %2 frames cannot be shown evenly at 50 a second, so the flicker is uneven.</source>
        <translation>Этот монитор обновляется %1 раз в секунду, не кратно 50: кадры %2 нельзя показать ровно по 50 в секунду, поэтому мерцание неровное.</translation>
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
        <translation>По окну</translation>
    </message>
    <message>
        <source>Each Spectrum pixel as a square of this many screen pixels, or as large as fits</source>
        <translation>Каждая точка Спектрума квадратом из стольких точек экрана или как можно крупнее</translation>
    </message>
    <message>
        <source>Cell grid</source>
        <translation>Сетка знакомест</translation>
    </message>
    <message>
        <source>Draws the attribute cells&apos; edges, from 4x on</source>
        <translation>Рисует границы знакомест атрибутов, начиная с 4x</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Working picture</source>
        <translation>Рабочая картинка</translation>
    </message>
    <message>
        <source>The page&apos;s screen</source>
        <translation>Экран страницы</translation>
    </message>
    <message>
        <source>The picture the page converts, at the same zoom</source>
        <translation>Картинка, которую конвертирует страница, в том же масштабе</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Blend (linear light)</source>
        <translation>Смешение (линейный свет)</translation>
    </message>
    <message>
        <source>red</source>
        <translation>красный</translation>
    </message>
    <message>
        <source>green</source>
        <translation>зелёный</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>синий</translation>
    </message>
    <message>
        <source>Frame %1 (%2)</source>
        <translation>Кадр %1 (%2)</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Кадр %1</translation>
    </message>
    <message>
        <source>Preview: as the page shows it. Blend: the frames mixed in linear light, as a monitor showing them in turn mixes them. Frame: one screen alone</source>
        <translation>Просмотр: как показывает страница. Смешение: кадры, смешанные в линейном свете, как их смешивает монитор, показывая по очереди. Кадр: один экран отдельно</translation>
    </message>
    <message>
        <source>Palette file…</source>
        <translation>Файл палитры…</translation>
    </message>
    <message>
        <source>The colours the sixteen Spectrum colours are shown in</source>
        <translation>Цвета, которыми показываются шестнадцать цветов Спектрума</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Мерцание</translation>
    </message>
    <message>
        <source>Shows the frames in turn, 50 a second, as a Spectrum does</source>
        <translation>Показывает кадры по очереди, 50 в секунду, как Спектрум</translation>
    </message>
    <message>
        <source>Export PNG…</source>
        <translation>Экспорт в PNG…</translation>
    </message>
    <message>
        <source>Saves the picture as shown, at this zoom, without the grid</source>
        <translation>Сохраняет картинку, как она показана, в этом масштабе, без сетки</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Renderer</source>
        <translation>Показ</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Палитра</translation>
    </message>
    <message>
        <source>Choose a palette file</source>
        <translation>Выберите файл палитры</translation>
    </message>
    <message>
        <source>Palette files (16 lines RRGGBB)</source>
        <translation>Файлы палитры (16 строк RRGGBB)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>The working picture, as the page converts it.</source>
        <translation>Рабочая картинка, как её конвертирует страница.</translation>
    </message>
    <message>
        <source>Palette: %1</source>
        <translation>Палитра: %1</translation>
    </message>
    <message>
        <source>. The 3-Color preview shows each plane&apos;s channel fully on, whatever the palette.</source>
        <translation>. Просмотр 3-Color показывает канал каждого слоя полностью включённым, какой бы ни была палитра.</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>Экспорт в PNG</translation>
    </message>
    <message>
        <source>%1 pictures</source>
        <translation>Картинки %1</translation>
    </message>
    <message>
        <source>Tavlin&apos;s own previews: 0x00, 0x80 normal, 0xFE bright</source>
        <translation>как в предпросмотре Tavlin: 0x00, 0x80 обычный, 0xFE яркий</translation>
    </message>
    <message>
        <source>the Fuse emulator (ZEsarUX uses the same): 0x00, 0xC0 normal, 0xFF bright</source>
        <translation>как в эмуляторе Fuse (и в ZEsarUX): 0x00, 0xC0 обычный, 0xFF яркий</translation>
    </message>
    <message>
        <source>MAME&apos;s Spectrum driver: 0x00, 0xBF normal, 0xFF bright</source>
        <translation>как в драйвере Спектрума в MAME: 0x00, 0xBF обычный, 0xFF яркий</translation>
    </message>
    <message>
        <source>early versions of the ZEsarUX emulator: 0x00, 0xCD normal, 0xFF bright</source>
        <translation>как в ранних версиях эмулятора ZEsarUX: 0x00, 0xCD обычный, 0xFF яркий</translation>
    </message>
    <message>
        <source>ZEsarUX&apos;s real 16K/48K colours, after Richard Atkinson&apos;s calculations (tinted, black not quite black)</source>
        <translation>настоящие цвета 16K/48K в ZEsarUX по расчётам Ричарда Аткинсона (с оттенком, чёрный не совсем чёрный)</translation>
    </message>
    <message>
        <source>palette file %1</source>
        <translation>файл палитры %1</translation>
    </message>
    <message>
        <source>Error map</source>
        <translation>Карта ошибок</translation>
    </message>
    <message>
        <source>Shows how far each pixel is from the working picture as the eye sees it: black none, through red and yellow to white</source>
        <translation>Показывает, насколько каждая точка отличается от рабочей картинки на глаз: чёрный — нисколько, через красный и жёлтый к белому</translation>
    </message>
    <message>
        <source>Loaded from a file.</source>
        <translation>Загружено из файла.</translation>
    </message>
    <message>
        <source>Made by the fine method.</source>
        <translation>Сделано точным методом.</translation>
    </message>
    <message>
        <source>Made by the classic method.</source>
        <translation>Сделано классическим методом.</translation>
    </message>
    <message>
        <source>%1 Against the working picture, mean CIEDE2000 %2 close up and %3 from further off (95th percentile %4)</source>
        <translation>%1 По сравнению с рабочей картинкой средний CIEDE2000 %2 вблизи и %3 издали (95-й процентиль %4)</translation>
    </message>
    <message>
        <source>; flicker %1</source>
        <translation>; мерцание %1</translation>
    </message>
    <message>
        <source>black</source>
        <translation>чёрный</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>пурпурный</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>голубой</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>жёлтый</translation>
    </message>
    <message>
        <source>white</source>
        <translation>белый</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Touches up the screen by hand on the canvas, within the mode&apos;s rules</source>
        <translation>Ретушь экрана вручную на холсте, по правилам режима</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Карандаш</translation>
    </message>
    <message>
        <source>Left button: ink, right button: paper, on the pixel under the pointer</source>
        <translation>Левая кнопка: ink, правая: paper, в точке под указателем</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Атрибут</translation>
    </message>
    <message>
        <source>Gives the cell the ink, paper, bright and flash chosen</source>
        <translation>Даёт знакоместу выбранные ink, paper, bright и flash</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Пипетка</translation>
    </message>
    <message>
        <source>Takes the cell&apos;s ink, paper, bright and flash for the brush</source>
        <translation>Берёт ink, paper, bright и flash знакоместа для кисти</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Обмен</translation>
    </message>
    <message>
        <source>Exchanges the cell&apos;s ink and paper and inverts its pixels: it looks the same</source>
        <translation>Меняет местами ink и paper знакоместа и инвертирует его точки: выглядит оно так же</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Makes every pixel of the cell paper</source>
        <translation>Делает все точки знакоместа цвета paper</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Takes back the last stroke, Forget edits or conversion of an edited screen</source>
        <translation>Отменяет последний мазок, «Забыть правки» или конвертацию отретушированного экрана</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Does again what undo took back (also Ctrl+Y)</source>
        <translation>Повторяет отменённое (также Ctrl+Y)</translation>
    </message>
    <message>
        <source>Forget edits</source>
        <translation>Забыть правки</translation>
    </message>
    <message>
        <source>The edited cells are converted again like the others from the next conversion on</source>
        <translation>Со следующей конвертации исправленные знакоместа конвертируются заново, как остальные</translation>
    </message>
    <message>
        <source>Frame 1</source>
        <translation>Кадр 1</translation>
    </message>
    <message>
        <source>Frame 2</source>
        <translation>Кадр 2</translation>
    </message>
    <message>
        <source>The screen of the two the tools edit</source>
        <translation>Какой из двух экранов правят инструменты</translation>
    </message>
    <message>
        <source>Left button: ink, right button: paper; after them, the colours the cell under the pointer shows with both frames</source>
        <translation>Левая кнопка: ink, правая: paper; за ними цвета, которые знакоместо под указателем даёт обоими кадрами</translation>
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
        <translation>Ретушь экрана вручную на холсте, по правилам режима (E)</translation>
    </message>
    <message>
        <source>Screens of this mode are not touched up here: load the file onto its page</source>
        <translation>Экраны этого режима здесь не ретушируются: загрузите файл на его страницу</translation>
    </message>
    <message>
        <source>Forget edits (%1 cells)</source>
        <translation>Забыть правки (знакомест: %1)</translation>
    </message>
    <message>
        <source>Column %1, row %2, frame %3</source>
        <translation>Столбец %1, строка %2, кадр %3</translation>
    </message>
    <message>
        <source>Column %1, row %2</source>
        <translation>Столбец %1, строка %2</translation>
    </message>
    <message>
        <source>: pixel %1</source>
        <translation>: точка %1</translation>
    </message>
    <message>
        <source>: attribute %1, ink %2, paper %3</source>
        <translation>: атрибут %1, ink %2, paper %3</translation>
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
        <translation> (сохраняется)</translation>
    </message>
</context>
</TS>
