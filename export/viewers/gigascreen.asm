; GigaScreen on a 128K Spectrum or a Pentagon 128: the first screen in bank 5,
; the second in bank 7, shown in turn, one each frame, so that their colours
; mix. The frame interrupt comes as the beam starts the top border, some
; 14000 (128K) or 18000 (Pentagon) T-states before the first line of the
; picture, and the IM 2 routine switches the screen within its first hundred
; T-states: every frame shows one whole screen. Bank 7 stays paged in at
; 0xc000 throughout; only bit 3 of the paging port changes.
        include "spectrum.inc"

PAGED           equ 1
SHOW_BANK5      equ ROM_48K | 7         ; bank 7 at 0xc000, bank 5's screen shown
LOAD_BANK5      equ ROM_48K             ; bank 0 at 0xc000 while the first screen loads

        org 0x8000
origin:
        include "im2_vectors.inc"
frame:
        push af
        push bc
        ld a,(shown)
        xor SCREEN_BANK7
        ld (shown),a
        ld bc,PAGING_PORT
        out (c),a
        pop bc
        pop af
        ei
        reti

shown:
        db SHOW_BANK5           ; the value last sent to the paging port

start:
        di
        ld sp,stack_top
        xor a
        out (ULA_PORT),a
        IM2_ON
        ld a,(shown)
        ld bc,PAGING_PORT
        out (c),a
        ei
idle:
        halt
        jr idle

        include "tape_loader.inc"

blocks:
        db LOAD_BANK5
        dw SCREEN, SCREEN_SIZE
        db SHOW_BANK5
        dw PAGE_C000, SCREEN_SIZE
        db END_OF_BLOCKS

        ds 16
stack_top:


        public origin, start, tape_entry, stack_top, blocks, shown
