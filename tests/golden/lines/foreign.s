MAX = 10
R       EQUR    d3
        cnop    0,4
   d0 =5
