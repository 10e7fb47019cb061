; MultiColor of 8x4 cells on the Pentagon 128, the full width of the screen.
; Both screens hold the same bitmap; bank 5's attributes colour the top four
; lines of every character row and bank 7's the bottom four. The viewer shows
; bank 5's screen from just before each row's first line and bank 7's from
; just before its fifth, so no attribute is ever rewritten and every line
; shows exactly its cell's pair.
;
; A frame lasts 71680 T-states (320 lines of LINE_T = 224) and the first
; picture line starts FIRST_PIXEL_T after the frame interrupt; the Pentagon's
; memory is never contended, so code takes exactly its documented time. Of a
; line's 224 T-states the beam spends 128 on its pixels and 96 in the border
; and the retrace: each switch lands SWITCH_LEAD = 48 T-states before the
; line's first pixel, the middle of that time, which leaves 48 T-states either
; way for a machine whose beam runs a little earlier or later. The budget per
; four lines is 4 * 224 = 896 T-states from one switch to the next, kept by the
; delays below; the 48 switches take 24 rows of 1792 T-states, and the frame
; waits for the next interrupt to start again in step.
        include "spectrum.inc"
        include "delay.inc"

PAGED           equ 1
FIRST_PIXEL_T   equ 17988
LINE_T          equ 224
SWITCH_LEAD     equ 48
TOP_PAGE        equ ROM_48K                     ; bank 5's screen shown
BOTTOM_PAGE     equ ROM_48K | SCREEN_BANK7 | 7  ; bank 7's screen shown (and paged in at 0xc000)
LD_A_T          equ 7
OUT_T           equ 11
; out, ld a,n to the next out: four lines.
TOP_DELAY       equ 4 * LINE_T - OUT_T - LD_A_T
; out, then dec c (4) and jr nz (12) and ld a,n to the next row's out: four lines.
BOTTOM_DELAY    equ 4 * LINE_T - OUT_T - 4 - 12 - LD_A_T
; From the interrupt: accepting it (19), `ret` (10), then ld a,n and out (whose
; write ends it) to land SWITCH_LEAD before the first line.
SYNC_DELAY      equ FIRST_PIXEL_T - SWITCH_LEAD - 19 - 10 - LD_A_T - OUT_T

        include "im2_start.inc"
        ld a,BOTTOM_PAGE        ; the first frame shows the bottom halves until the first switch
        ld bc,PAGING_PORT
        out (c),a
        IM2_ON
frame:
        ld c,24                 ; character rows
        ei
        halt
        DELAY SYNC_DELAY
row:
        ld a,TOP_PAGE
        out (PAGING_PORT & 0xff),a      ; A15 (bit 7 of A) and A1 are 0: the paging port
        DELAY TOP_DELAY
        ld a,BOTTOM_PAGE
        out (PAGING_PORT & 0xff),a
        DELAY BOTTOM_DELAY
        dec c
        jr nz,row
        jp frame

        include "tape_loader.inc"

blocks:
        db TOP_PAGE
        dw SCREEN, SCREEN_SIZE
        db BOTTOM_PAGE
        dw PAGE_C000, SCREEN_SIZE
        db END_OF_BLOCKS

        ds 16
stack_top:

        if (TOP_PAGE | BOTTOM_PAGE) & 0x80
        .error out (n),a must keep A15 low
        endif

        public origin, start, tape_entry, stack_top, blocks, TOP_PAGE, BOTTOM_PAGE
