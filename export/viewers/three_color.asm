; 3-Color on the Pentagon 128: the red, green and blue bitmaps shown in turn,
; one a frame, each as bright ink of its colour on black paper, so that the
; eye mixes them.
;
; There is one screen (bank 5's). A frame lasts 71680 T-states (320 lines of
; 224) and the first picture line starts FIRST_PIXEL_T after the frame
; interrupt; the Pentagon's memory is never contended, so code takes exactly
; its documented time. Each plane's drawing code (three_color_plane.inc) lives
; in a bank of its own at 0xc000 and rewrites the whole screen, line by line,
; CHASE_LAG to CHASE_LAG + 27580 T-states behind the beam: every line is
; rewritten after the beam has shown it and before it shows it again, so every
; frame shows exactly one plane. Drawing a plane and moving on to the next
; take one frame exactly, so after one interrupt to start in step, the loop
; runs with interrupts off and keeps time by itself.
        include "spectrum.inc"
        include "delay.inc"
        include "three_color_plane.inc"

PAGED           equ 1
FIRST_PIXEL_T   equ 17988
FRAME_T_LOW     equ 71680 - 65536       ; the assembler counts in 16 bits
; Lines are rewritten from CHASE_LAG (at least 128, the beam's time on a
; line) to CHASE_LAG + 27580 T-states after the beam showed them, and must be
; done before it shows them again, a frame later: the middle of that window.
CHASE_LAG       equ 21900

RED_PAGE        equ ROM_48K | 0         ; the bank holding each plane's code
GREEN_PAGE      equ ROM_48K | 1
BLUE_PAGE       equ ROM_48K | 3
RED_ATTRIBUTE   equ 0x42                ; bright ink of the plane's colour, black paper
GREEN_ATTRIBUTE equ 0x44
BLUE_ATTRIBUTE  equ 0x41

STAGE_T         equ 10 + 14 + 10 + 7 + 12 + 10  ; a stage less its delay
STAGE_DELAY     equ FRAME_T_LOW - PLANE_CODE_T_LOW - STAGE_T
; From the interrupt: accepting it (19), `ret` (10), the first stage.
SYNC_DELAY      equ FIRST_PIXEL_T + CHASE_LAG - 19 - 10 - STAGE_T - STAGE_DELAY

        include "im2_start.inc"
        IM2_ON
        ei
        halt
        DELAY SYNC_DELAY

; The screen shows the red plane while the green one is drawn, and so on.
draw_green:
        ld de,GREEN_ATTRIBUTE * 257
        ld ix,draw_blue
        DELAY STAGE_DELAY
        ld bc,PAGING_PORT
        ld a,GREEN_PAGE
        out (c),a
        jp PAGE_C000
draw_blue:
        ld de,BLUE_ATTRIBUTE * 257
        ld ix,draw_red
        DELAY STAGE_DELAY
        ld bc,PAGING_PORT
        ld a,BLUE_PAGE
        out (c),a
        jp PAGE_C000
draw_red:
        ld de,RED_ATTRIBUTE * 257
        ld ix,draw_green
        DELAY STAGE_DELAY
        ld bc,PAGING_PORT
        ld a,RED_PAGE
        out (c),a
        jp PAGE_C000

        include "tape_loader.inc"

blocks:
        db RED_PAGE
        dw PAGE_C000, PLANE_CODE_SIZE
        db GREEN_PAGE
        dw PAGE_C000, PLANE_CODE_SIZE
        db BLUE_PAGE
        dw PAGE_C000, PLANE_CODE_SIZE
        db END_OF_BLOCKS

        ds 16
stack_top:

        if (draw_blue - draw_green != draw_red - draw_blue) || (tape_entry - draw_red != draw_red - draw_blue)
        .error the three stages must be alike
        endif

        public origin, start, tape_entry, stack_top, blocks
        public RED_PAGE, GREEN_PAGE, BLUE_PAGE, RED_ATTRIBUTE
