; The pieces of a 3-Color plane's drawing code (see three_color_plane.inc);
; the program copies them and fills in the operands.
        include "three_color_plane.inc"

        org 0
line_start:
        ld sp,0                 ; the address after the pixel line
line_word:
        ld hl,0                 ; two bitmap bytes, the higher address's in H
        push hl
row_start:
        ld sp,0                 ; the address after the attribute row
row_word:
        push de
finish:
        jp (ix)
pieces_end:

        if (line_word - line_start != LINE_START_SIZE) || (row_start - line_word != LINE_WORD_SIZE)
        .error a piece's size differs from three_color_plane.inc
        endif
        if (row_word - row_start != ROW_START_SIZE) || (finish - row_word != ROW_WORD_SIZE) || (pieces_end - finish != FINISH_SIZE)
        .error a piece's size differs from three_color_plane.inc
        endif

        public line_start, line_word, row_start, row_word, finish, pieces_end
        public PLANE_LINES, LINE_WORDS, ATTRIBUTE_ROWS, ROW_WORDS, OPERAND, PLANE_CODE_SIZE
