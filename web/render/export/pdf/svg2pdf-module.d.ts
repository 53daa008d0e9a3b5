// The ES build of svg2pdf.js, imported by path: its package main is a UMD build that expects a global jsPDF.
declare module 'svg2pdf.js/dist/svg2pdf.es.js' {
  export { svg2pdf } from 'svg2pdf.js'
}
