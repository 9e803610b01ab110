/* Links lan.dll as a pure resource image: one .rsrc section, nothing else. The default
   MinGW script would add a .text section (the constructor-list sentinels) and empty import
   and export tables; a language library carries no code, so every input section but the
   resources is discarded. */
SECTIONS
{
  . = SIZEOF_HEADERS;
  . = ALIGN(__section_alignment__);
  .rsrc __image_base__ + (__section_alignment__ < 0x1000 ? . : __section_alignment__) :
  {
    *(.rsrc)
    *(SORT(.rsrc$*))
  }
  /DISCARD/ : { *(*) }
}
