/* image.ld - 256 KiB of flash at 0, 16 KiB of RAM at 0x20000000: the memory of qemu's
 * microbit (Cortex-M0) and a subset of its MPS2 boards (Cortex-M3, M4). */
MEMORY {
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 256K
  RAM (rwx)  : ORIGIN = 0x20000000, LENGTH = 16K
}
ENTRY(qx_image_reset)
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) . = ALIGN(4); } > FLASH
  .ARM.exidx : { *(.ARM.exidx*) } > FLASH
  .data : { . = ALIGN(4); qx_image_data_start = .; *(.data*) . = ALIGN(4); qx_image_data_end = .; } > RAM AT > FLASH
  qx_image_data_load = LOADADDR(.data);
  .bss (NOLOAD) : { . = ALIGN(4); qx_image_bss_start = .; *(.bss*) *(COMMON) . = ALIGN(4); qx_image_bss_end = .; } > RAM
  qx_image_stack_top = ORIGIN(RAM) + LENGTH(RAM);
}
