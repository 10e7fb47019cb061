; MultiColor on the Timex TC2048, in its hi-colour mode: the bitmap at 0x4000
; and one attribute for every 8x1 cell at 0x6000, both in the screen's own line
; order, which the ULA shows directly. The viewer switches the mode on, blacks
; the border and idles with interrupts off. Timex hi-res uses it too, its two
; bitmaps at the same places and its own value at `screen_mode` (the hi-res
; mode and its colours).
        include "spectrum.inc"

PAGED           equ 0           ; no paging port on the TC2048
HICOLOUR_ATTRIBUTES equ 0x6000

        org 0x8000
origin:
start:
        di
        ld sp,stack_top
screen_mode equ $ + 1
        ld a,HICOLOUR
        out (SCLD_PORT),a
        xor a
        out (ULA_PORT),a
idle:
        jr idle

        include "tape_loader.inc"

blocks:
        db 0
        dw SCREEN, BITMAP_SIZE
        db 0
        dw HICOLOUR_ATTRIBUTES, BITMAP_SIZE
        db END_OF_BLOCKS

        ds 16
stack_top:

        public origin, start, tape_entry, stack_top, blocks, HICOLOUR, screen_mode
